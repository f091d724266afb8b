#pragma once

#include <QString>
#include <QStringView>

// The shown date and time texts in their first, plain form (split text lists, the typed
// number rules for the camera's hour): the reference the fast forms must match.
namespace PlainDateTimeText {

QString shownDate(const QString &monthDayYear);
QString shownTime(const QString &hourMinuteSecond);
QString cameraDateText(QStringView yymmdd);
QString cameraTimeText(QStringView hhmmss);

} // namespace PlainDateTimeText
