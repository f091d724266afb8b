/*
 * Formats a double by taking its 15 significant decimal digits, rounding that digit string to the
 * requested decimals, and writing the whole part, the regional separator and the fraction from it.
 * Because rounding works on the decimal text and not on the binary value, 12.25 rounds up. The
 * minus sign is dropped when every shown digit is zero.
 */
#include "common/NumberFormat.h"

#include "common/RegionalSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int significantDigits = 15;
constexpr int maxDecimals = 20;

// The value's digits at 15 significant places: value = 0.digits * 10^pointPosition.
// Places beyond the stored digits are zeros.
struct DecimalDigits
{
    char digits[significantDigits + 1] = {};
    int count = 0;
    int pointPosition = 0;

    char at(int place) const { return place >= 0 && place < count ? digits[place] : '0'; }
};

// to_chars ignores the C library's locale and rounds the binary value exactly, as
// printf's "%.14e" does: "d.dddddddddddddde+XX".
DecimalDigits decimalDigits(double magnitude)
{
    char text[32];
    const auto converted = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                                         significantDigits - 1);
    DecimalDigits number;
    const char *c = text;
    for (; *c != 'e'; ++c) {
        if (*c != '.')
            number.digits[number.count++] = *c;
    }
    ++c;
    const bool negativeExponent = *c == '-';
    int exponent = 0;
    for (++c; c < converted.ptr; ++c)
        exponent = exponent * 10 + (*c - '0');
    // 12.25 gives "1.22500000000000e+01": the digits 122500000000000 and point position 2.
    number.pointPosition = (negativeExponent ? -exponent : exponent) + 1;
    return number;
}

// Keeps `kept` leading digits, rounding the rest half away from zero.
void roundDigits(DecimalDigits &number, int kept)
{
    if (kept >= number.count)
        return;
    // A negative count means the value lies wholly below the last shown decimal, as 0.0004 does at
    // two decimals, so it becomes a plain zero.
    if (kept < 0) {
        number.digits[0] = '0';
        number.count = 1;
        number.pointPosition = 1;
        return;
    }
    const bool up = number.digits[kept] >= '5';
    // 12.25 at one decimal keeps 3 digits; the fourth is 5, so 122 becomes 123, shown as 12.3.
    // With 0 kept, 0.006 at two decimals rounds up to a lone 1 at point position -1, that is 0.01.
    number.count = kept;
    if (!up)
        return;
    int i = kept - 1;
    while (i >= 0 && number.digits[i] == '9')
        number.digits[i--] = '0';
    if (i >= 0) {
        ++number.digits[i];
        return;
    }
    // Every kept digit was 9: 9.96 at one decimal turns 99 into 00, so a 1 is put in front and the
    // point moves one place right, giving 10.0.
    std::copy_backward(number.digits, number.digits + kept, number.digits + kept + 1);
    number.digits[0] = '1';
    ++number.count;
    ++number.pointPosition;
}

// The whole part's places: "0" when the point stands before the first digit, and no
// leading zeros beyond a single one.
struct WholePlaces
{
    int first = 0;
    int end = 0;
};

WholePlaces wholePlaces(const DecimalDigits &number)
{
    if (number.pointPosition <= 0)
        return {0, 1}; // stands for the single "0"
    WholePlaces whole{0, number.pointPosition};
    while (whole.end - whole.first > 1 && number.at(whole.first) == '0')
        ++whole.first;
    return whole;
}

QString shownText(const DecimalDigits &number, bool negative, int decimals)
{
    const WholePlaces whole = wholePlaces(number);
    const bool wholeBeforeDigits = number.pointPosition <= 0;
    const auto wholeDigit = [&](int place) { return wholeBeforeDigits ? '0' : number.at(place); };
    // With point position -1, as for 0.01, the first decimal reads place -1, which gives 0, and
    // the second reads the stored 1.
    const auto fractionDigit = [&](int place) { return number.at(number.pointPosition + place); };

    bool allZero = true;
    for (int place = whole.first; place < whole.end && allZero; ++place)
        allZero = wholeDigit(place) == '0';
    for (int place = 0; place < decimals && allZero; ++place)
        allZero = fractionDigit(place) == '0';
    // -0.004 at two decimals shows "0.00" without a minus.
    const bool minus = negative && !allZero;

    const QString &separator = RegionalSettings::current().decimalSeparator();
    const qsizetype length =
        (minus ? 1 : 0) + (whole.end - whole.first) + (decimals > 0 ? separator.size() + decimals : 0);
    // The length was counted exactly above, so every character of the uninitialized string gets
    // written.
    QString shown(length, Qt::Uninitialized);
    QChar *out = shown.data();
    if (minus)
        *out++ = QLatin1Char('-');
    for (int place = whole.first; place < whole.end; ++place)
        *out++ = QLatin1Char(wholeDigit(place));
    if (decimals > 0) {
        out = std::copy(separator.cbegin(), separator.cend(), out);
        for (int place = 0; place < decimals; ++place)
            *out++ = QLatin1Char(fractionDigit(place));
    }
    return shown;
}

} // namespace

QString FormatNumber(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    decimals = std::clamp(decimals, 0, maxDecimals);

    DecimalDigits number = decimalDigits(std::fabs(value));
    roundDigits(number, number.pointPosition + decimals);
    // signbit also marks -0.0, which the all-zero check then shows without a sign.
    return shownText(number, std::signbit(value), decimals);
}
