#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

// The date and time texts shown for camera images. Patterns use the tokens of the
// shown forms: "d", "dd", "m", "mm", "yy", "yyyy" for dates and "h", "hh", "nn", "ss",
// "AM/PM" for times (12-hour clock when "AM/PM" is present); other characters stand
// as they are.
QString FormatDate(const QDate &date, QStringView pattern);
QString FormatTime(const QTime &time, QStringView pattern);

// A two-digit year: below 30 a year of the 2000s, else of the 1900s.
int WidenTwoDigitYear(int twoDigitYear);

// A built date text "month/day/year" (year of one or two digits, or four) in the form
// "m/dd/yyyy"; a text that is no valid date is returned as it stands.
QString ShownDate(const QString &monthDayYear);
// A built time text "hour:minute:second" (24-hour clock) in the form "h:nn:ss AM/PM";
// a text that is no valid time is returned as it stands.
QString ShownTime(const QString &hourMinuteSecond);

// The camera's six-character date "YYMMDD": month/day/year joined with "/" and shown
// with ShownDate ("070305" -> "3/05/2007").
QString CameraDateText(QStringView yymmdd);
// The camera's six-character time "HHMMSS": the hour read as a number (no leading zero),
// joined with ":" to the minute and second characters and shown with ShownTime
// ("134509" -> "1:45:09 PM").
QString CameraTimeText(QStringView hhmmss);
