#include "common/DateTimeText.h"

#include "common/NumberFormat.h"
#include "common/ParseNumber.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr std::array<QStringView, 11> patternTokens = {
    u"AM/PM", u"yyyy", u"yy", u"mm", u"m", u"dd", u"d", u"hh", u"h", u"nn", u"ss",
};

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString tokenText(QStringView token, const QDate &date, const QTime &time, bool twelveHour)
{
    const int hour = twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
    if (token == u"AM/PM")
        return time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    if (token == u"yyyy")
        return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    if (token == u"yy")
        return twoDigits(date.year() % 100);
    if (token == u"mm")
        return twoDigits(date.month());
    if (token == u"m")
        return QString::number(date.month());
    if (token == u"dd")
        return twoDigits(date.day());
    if (token == u"d")
        return QString::number(date.day());
    if (token == u"hh")
        return twoDigits(hour);
    if (token == u"h")
        return QString::number(hour);
    if (token == u"nn")
        return twoDigits(time.minute());
    return twoDigits(time.second()); // "ss"
}

QString format(const QDate &date, const QTime &time, QStringView pattern)
{
    const bool twelveHour = pattern.contains(u"AM/PM");
    QString result;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QStringView rest = pattern.sliced(pos);
        const auto token = std::find_if(patternTokens.begin(), patternTokens.end(),
                                        [&](QStringView t) { return rest.startsWith(t); });
        if (token == patternTokens.end()) {
            result += pattern[pos++];
            continue;
        }
        result += tokenText(*token, date, time, twelveHour);
        pos += token->size();
    }
    return result;
}

// The three "/" or ":" separated fields of a built text, each 1 to maxDigits digits.
std::optional<std::array<int, 3>> threeFields(const QString &text, QChar separator, int lastFieldMaxDigits)
{
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    std::array<int, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts[i];
        const int maxDigits = i == 2 ? lastFieldMaxDigits : 2;
        if (part.isEmpty() || part.size() > maxDigits)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        values[size_t(i)] = part.toInt();
    }
    return values;
}

} // namespace

QString FormatDate(const QDate &date, QStringView pattern)
{
    return format(date, QTime(0, 0), pattern);
}

QString FormatTime(const QTime &time, QStringView pattern)
{
    return format(QDate(2000, 1, 1), time, pattern);
}

int WidenTwoDigitYear(int twoDigitYear)
{
    return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

QString ShownDate(const QString &monthDayYear)
{
    const auto fields = threeFields(monthDayYear, QLatin1Char('/'), 4);
    if (!fields)
        return monthDayYear;
    const auto [month, day, year] = *fields;
    const qsizetype yearDigits = monthDayYear.trimmed().section(QLatin1Char('/'), 2).size();
    if (yearDigits == 3)
        return monthDayYear;
    const QDate date(yearDigits <= 2 ? WidenTwoDigitYear(year) : year, month, day);
    if (!date.isValid())
        return monthDayYear;
    return FormatDate(date, u"m/dd/yyyy");
}

QString ShownTime(const QString &hourMinuteSecond)
{
    const auto fields = threeFields(hourMinuteSecond, QLatin1Char(':'), 2);
    if (!fields)
        return hourMinuteSecond;
    const auto [hour, minute, second] = *fields;
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return hourMinuteSecond;
    return FormatTime(time, u"h:nn:ss AM/PM");
}

QString CameraDateText(QStringView yymmdd)
{
    const QString built = yymmdd.mid(2, 2).toString() + QLatin1Char('/') + yymmdd.mid(4, 2).toString()
        + QLatin1Char('/') + yymmdd.mid(0, 2).toString();
    return ShownDate(built);
}

QString CameraTimeText(QStringView hhmmss)
{
    const QString hour = FormatNumber(ParseNumber(hhmmss.mid(0, 2).toString()), 0);
    const QString built = hour + QLatin1Char(':') + hhmmss.mid(2, 2).toString() + QLatin1Char(':')
        + hhmmss.mid(4, 2).toString();
    return ShownTime(built);
}
