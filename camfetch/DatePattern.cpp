/*
 * Picks the text band's date pattern from how the system locale writes a fixed date.
 */
#include "camfetch/DatePattern.h"

#include <QDate>
#include <QLocale>

QString DatePatternFor(const QString &shortDateOf20January1999)
{
    // 20 cannot be a month, so a leading 20 means day first.
    return shortDateOf20January1999.startsWith(QStringLiteral("20")) ? QStringLiteral("d/mm/yyyy")
                                                                      : QStringLiteral("m/dd/yyyy");
}

QString SystemDatePattern()
{
    return DatePatternFor(QLocale::system().toString(QDate(1999, 1, 20), QLocale::ShortFormat));
}
