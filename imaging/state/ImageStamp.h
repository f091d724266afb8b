#pragma once

#include <QString>

// Two records of the current open, filled at every open and never written to a file.
// Only Width, Height, Unit, KindText and TempText are read again.
struct ImageStamp
{
    char Day = 0; // the character whose code is the day of the month
    char Month = 0;
    short Year = 0; // two-digit year
    char Hour = 0;
    char Minute = 0;
    char Second = 0;
    short Width = 0;
    short Height = 0;
    char Kind = 1;
    QString Comment; // 100 blanks
};

struct ImageStampText
{
    QString Unit = QStringLiteral("C");
    QString KindText; // " 1"
    QString Comment; // 40 blanks
    QString Year; // four digits
    QString Month; // two digits each
    QString Day;
    QString Hour;
    QString Minute;
    QString Second;
    QString TempText = QStringLiteral("0");
};
