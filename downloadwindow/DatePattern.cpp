/*
 * Derives the text band's date pattern from one sample, the system's short date for 20 January
 * 1999: its first number decides the order, and the text after that number gives the separator.
 */
#include "downloadwindow/DatePattern.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

QString DatePatternFor(const QString &shortDateOf20January1999)
{
    return shortDateOf20January1999.startsWith(QStringLiteral("20")) ? QStringLiteral("d/mm/yyyy")
                                                                      : QStringLiteral("m/dd/yyyy");
}

QString DateSeparatorOf(const QString &shortDateOf20January1999)
{
    const QString &text = shortDateOf20January1999;
    // For "20.01.99" the first loop stops at index 2 and the second at 3, giving "."; for "20
    // janv. 1999" the gap " janv. " holds letters, so "/" is kept.
    qsizetype start = 0;
    while (start < text.size() && text[start].isDigit())
        ++start;
    qsizetype end = start;
    while (end < text.size() && !text[end].isDigit())
        ++end;
    const QString separator = text.mid(start, end - start);
    // Letters would read as the pattern's day, month or year marks.
    const bool usable = start > 0 && end < text.size() && !separator.isEmpty()
                        && std::none_of(separator.begin(), separator.end(), [](QChar c) { return c.isLetter(); });
    return usable ? separator : QStringLiteral("/");
}

QString SeparatedDatePatternFor(const QString &shortDateOf20January1999)
{
    return DatePatternFor(shortDateOf20January1999)
        .replace(QLatin1Char('/'), DateSeparatorOf(shortDateOf20January1999));
}

QString SystemDatePattern()
{
    return SeparatedDatePatternFor(QLocale::system().toString(QDate(1999, 1, 20), QLocale::ShortFormat));
}
