/*
 * Reference implementations for the shown date and time texts. shownDate and shownTime split
 * month/day/year or hour:minute:second text into three digit fields, check that they form a valid
 * date or time, and format it; any text that fails a check is returned unchanged. The camera forms
 * first rebuild packed yymmdd or hhmmss text into those layouts.
 */
#include "tests/common/PlainDateTimeText.h"

#include "tests/common/PlainNumberFormat.h"

#include "common/DateTimeText.h"
#include "common/ParseNumber.h"

#include <QStringList>

#include <array>
#include <optional>

namespace PlainDateTimeText {
namespace {

// The three "/" or ":" separated fields of a built text, each 1 to maxDigits digits.
std::optional<std::array<int, 3>> threeFields(const QString &text, QChar separator, int lastFieldMaxDigits)
{
    // Trims the whole text, so blanks around it are allowed but blanks inside a field make it fail
    // the digit check.
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    std::array<int, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts[i];
        // The first two fields take at most 2 digits, and the last takes at most
        // lastFieldMaxDigits.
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

QString shownDate(const QString &monthDayYear)
{
    const auto fields = threeFields(monthDayYear, QLatin1Char('/'), 4);
    if (!fields)
        return monthDayYear;
    const auto [month, day, year] = *fields;
    // Counts the year field's own digits, since toInt has already dropped any leading zeros.
    const qsizetype yearDigits = monthDayYear.trimmed().section(QLatin1Char('/'), 2).size();
    // A three-digit year is neither widened nor taken as a full year, so the text stays as typed.
    if (yearDigits == 3)
        return monthDayYear;
    // Years of one or two digits are widened with WidenTwoDigitYear, and four-digit years are used
    // as they are.
    const QDate date(yearDigits <= 2 ? WidenTwoDigitYear(year) : year, month, day);
    if (!date.isValid())
        return monthDayYear;
    return FormatDate(date, u"m/dd/yyyy");
}

QString shownTime(const QString &hourMinuteSecond)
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

QString cameraDateText(QStringView yymmdd)
{
    // Reorders the packed text, e.g. "240611" becomes "06/11/24", month/day/year.
    const QString built = yymmdd.mid(2, 2).toString() + QLatin1Char('/') + yymmdd.mid(4, 2).toString()
        + QLatin1Char('/') + yymmdd.mid(0, 2).toString();
    return shownDate(built);
}

QString cameraTimeText(QStringView hhmmss)
{
    // The hour goes through ParseNumber and 0-decimal formatting, so "07" becomes "7" and an hour
    // with no number in it becomes "0".
    const QString hour = PlainFormatNumber(ParseNumber(hhmmss.mid(0, 2).toString()), 0);
    const QString built = hour + QLatin1Char(':') + hhmmss.mid(2, 2).toString() + QLatin1Char(':')
        + hhmmss.mid(4, 2).toString();
    return shownTime(built);
}

} // namespace PlainDateTimeText
