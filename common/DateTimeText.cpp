/*
 * Writes dates and times by a small token pattern and turns camera date and time texts into the
 * shown forms "m/dd/yyyy" and "h:nn:ss AM/PM". The camera functions rearrange their six characters
 * into a separated text. threeFields splits that text and limits its digits, QDate or QTime checks
 * the values, and format writes them back through the pattern tokens. A text that fails any step
 * is returned as it was given or built.
 */
#include "common/DateTimeText.h"

#include "common/NumberFormat.h"
#include "common/ParseNumber.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace {

// Tried in this order at each position, and the first hit wins, so each longer token comes before
// its prefix: "yyyy" before "yy", "mm" before "m". "mm" is the month; the minutes are "nn".
constexpr std::array<QStringView, 11> patternTokens = {
    u"AM/PM", u"yyyy", u"yy", u"mm", u"m", u"dd", u"d", u"hh", u"h", u"nn", u"ss",
};

// A number in decimal, zero-padded to width characters, a minus sign counted and put first.
template<typename Text>
void appendNumber(Text &text, int value, int width)
{
    char digits[12];
    const char *end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -qint64(value) : value).ptr;
    if (value < 0)
        text.append(QLatin1Char('-'));
    // The minus sign takes one of the width's places: -5 at width 3 gives "-05" and 7 at width 2
    // gives "07". A number longer than width is never cut.
    for (qsizetype padding = width - (end - digits) - (value < 0 ? 1 : 0); padding > 0; --padding)
        text.append(QLatin1Char('0'));
    for (const char *c = digits; c < end; ++c)
        text.append(QLatin1Char(*c));
}

// The fields of one date and time, taken apart once for all the pattern's tokens.
struct Fields
{
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

void appendToken(QString &result, QStringView token, const Fields &f, bool twelveHour)
{
    // The twelve-hour clock maps 0 to 12 and 13 to 1, and 12 stays 12. AM/PM still reads the
    // 24-hour field, so hour 12 shows as PM.
    const int hour = twelveHour ? (f.hour % 12 == 0 ? 12 : f.hour % 12) : f.hour;
    if (token == u"AM/PM")
        result += QStringView(f.hour < 12 ? u"AM" : u"PM");
    else if (token == u"yyyy")
        appendNumber(result, f.year, 4);
    else if (token == u"yy")
        appendNumber(result, f.year % 100, 2);
    else if (token == u"mm" || token == u"m")
        appendNumber(result, f.month, int(token.size()));
    else if (token == u"dd" || token == u"d")
        appendNumber(result, f.day, int(token.size()));
    else if (token == u"hh" || token == u"h")
        appendNumber(result, hour, int(token.size()));
    else if (token == u"nn")
        appendNumber(result, f.minute, 2);
    else // "ss"
        appendNumber(result, f.second, 2);
}

QString format(const QDate &date, const QTime &time, QStringView pattern)
{
    Fields fields;
    date.getDate(&fields.year, &fields.month, &fields.day);
    fields.hour = time.hour();
    fields.minute = time.minute();
    fields.second = time.second();
    // The clock is chosen for the whole pattern, so an "h" written before "AM/PM" already uses the
    // twelve-hour clock.
    const bool twelveHour = pattern.contains(u"AM/PM");
    QString result;
    result.reserve(pattern.size() + 4);
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QStringView rest = pattern.sliced(pos);
        const auto token = std::find_if(patternTokens.begin(), patternTokens.end(),
                                        [&](QStringView t) { return rest.startsWith(t); });
        if (token == patternTokens.end()) {
            // Characters that start no token, capitals such as "H" included, are copied as they
            // stand.
            result += pattern[pos++];
            continue;
        }
        appendToken(result, *token, fields, twelveHour);
        pos += token->size();
    }
    return result;
}

// A built text of a few characters, kept on the stack.
using ShortText = QVarLengthArray<QChar, 16>;

void append(ShortText &text, QStringView part)
{
    text.append(part.data(), part.size());
}

// The three fields of a built text, "/" or ":" separated, each of 1 to 2 digits (the last
// of 1 to lastFieldMaxDigits); surrounding blanks are dropped.
struct ThreeFields
{
    std::array<int, 3> values{};
    int lastFieldDigits = 0;
};

std::optional<ThreeFields> threeFields(QStringView text, QChar separator, int lastFieldMaxDigits)
{
    ThreeFields fields;
    int field = 0;
    int digits = 0;
    for (const QChar c : text.trimmed()) {
        if (c == separator) {
            // A separator at the start, right after another separator, or a third separator means
            // the text is not three fields.
            if (digits == 0 || field == 2)
                return std::nullopt;
            ++field;
            digits = 0;
            continue;
        }
        // The first two fields take at most two digits and the last at most lastFieldMaxDigits, so
        // "3/05/2007" gives 3, 5 and 2007 with four last digits.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || digits == (field == 2 ? lastFieldMaxDigits : 2))
            return std::nullopt;
        fields.values[size_t(field)] = fields.values[size_t(field)] * 10 + (c.unicode() - '0');
        ++digits;
    }
    // An unfinished text such as "3/05" or "3/05/" is rejected.
    if (field != 2 || digits == 0)
        return std::nullopt;
    fields.lastFieldDigits = digits;
    return fields;
}

QString toString(const ShortText &text)
{
    return QString(text.constData(), text.size());
}

// The date in the form "m/dd/yyyy", or nothing when the text is no valid date.
std::optional<QString> shownDate(QStringView monthDayYear)
{
    const auto fields = threeFields(monthDayYear, QLatin1Char('/'), 4);
    if (!fields || fields->lastFieldDigits == 3)
        return std::nullopt;
    const auto [month, day, writtenYear] = fields->values;
    // "3/05/07" widens 7 to 2007. QDate then rejects a month of 13 or a 30 February, and a
    // three-digit year was already refused above.
    const int year = fields->lastFieldDigits <= 2 ? WidenTwoDigitYear(writtenYear) : writtenYear;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return FormatDate(date, u"m/dd/yyyy");
}

// The time in the form "h:nn:ss AM/PM", or nothing when the text is no valid time.
std::optional<QString> shownTime(QStringView hourMinuteSecond)
{
    const auto fields = threeFields(hourMinuteSecond, QLatin1Char(':'), 2);
    if (!fields)
        return std::nullopt;
    const auto [hour, minute, second] = fields->values;
    const QTime time(hour, minute, second);
    // QTime rejects hour 24 and a minute or second of 60, so "24:00:00" stays as typed.
    if (!time.isValid())
        return std::nullopt;
    return FormatTime(time, u"h:nn:ss AM/PM");
}

// The camera's hour characters read as a number: two digits are the usual case; anything
// else goes the way of a typed number.
void appendCameraHour(ShortText &text, QStringView hour)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (hour.size() == 2 && isDigit(hour[0]) && isDigit(hour[1])) {
        // Width 1 drops the leading zero: "05" writes 5 and "13" writes 13.
        appendNumber(text, (hour[0].unicode() - '0') * 10 + (hour[1].unicode() - '0'), 1);
        return;
    }
    // Any other hour goes through the regional number reading and is written with no decimals; a
    // text with no number in it reads as 0.
    append(text, FormatNumber(ParseNumber(hour.toString()), 0));
}

} // namespace

QString FormatDate(const QDate &date, QStringView pattern)
{
    // Time tokens in a date pattern show midnight.
    return format(date, QTime(0, 0), pattern);
}

QString FormatTime(const QTime &time, QStringView pattern)
{
    // Date tokens in a time pattern show 1 January 2000.
    return format(QDate(2000, 1, 1), time, pattern);
}

int WidenTwoDigitYear(int twoDigitYear)
{
    // 29 becomes 2029 and 30 becomes 1930.
    return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

QString ShownDate(const QString &monthDayYear)
{
    return shownDate(monthDayYear).value_or(monthDayYear);
}

QString ShownTime(const QString &hourMinuteSecond)
{
    return shownTime(hourMinuteSecond).value_or(hourMinuteSecond);
}

QString CameraDateText(QStringView yymmdd)
{
    ShortText built;
    // Reorders "YYMMDD" to "MM/DD/YY", so that shownDate widens the two-digit year: "070305"
    // becomes "03/05/07".
    append(built, yymmdd.mid(2, 2));
    built.append(QLatin1Char('/'));
    append(built, yymmdd.mid(4, 2));
    built.append(QLatin1Char('/'));
    append(built, yymmdd.mid(0, 2));
    std::optional<QString> shown = shownDate(QStringView(built.constData(), built.size()));
    // On failure the rearranged text is returned, not the camera's own characters.
    return shown ? std::move(*shown) : toString(built);
}

QString CameraTimeText(QStringView hhmmss)
{
    ShortText built;
    appendCameraHour(built, hhmmss.mid(0, 2));
    built.append(QLatin1Char(':'));
    append(built, hhmmss.mid(2, 2));
    built.append(QLatin1Char(':'));
    append(built, hhmmss.mid(4, 2));
    std::optional<QString> shown = shownTime(QStringView(built.constData(), built.size()));
    // "000000" builds "0:00:00" and shows as "12:00:00 AM"; a text that fails comes back as built.
    return shown ? std::move(*shown) : toString(built);
}
