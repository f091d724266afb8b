/*
 * Reference FormatNumber. It prints the magnitude with "%.14e" to get 15 significant digits and a
 * decimal exponent, then rounds that digit string half away from zero at the requested decimal
 * place. It then lays the digits out as whole and fraction parts and adds the sign and the
 * regional separator. Printing to 15 digits is itself a first rounding, which is why a double
 * lying just below a decimal half still rounds up.
 */
#include "tests/common/PlainNumberFormat.h"

#include "common/RegionalSettings.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The digit count kept from printf, which makes the precision "%.14e".
constexpr int significantDigits = 15;

// The value's digits at 15 significant places: value = 0.digits * 10^pointPosition.
struct DecimalText
{
    // Exactly 15 digits after decimalText, with no point or sign.
    QByteArray digits;
    // Example: 12.25 gives digits "122500000000000" and exponent +1, so pointPosition is 2.
    int pointPosition = 0;
    // Set from the sign bit, so -0.0 counts as negative; the minus is dropped later when the shown
    // text is all zeros.
    bool negative = false;
};

DecimalText decimalText(double value)
{
    char buffer[64];
    // "%.14e" gives "d.dddddddddddddde+XX"; the C library's locale can only change the
    // point, which is skipped below.
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, std::fabs(value));
    const QByteArray text(buffer);
    const qsizetype exponentAt = text.indexOf('e');
    DecimalText result;
    result.negative = std::signbit(value);
    for (qsizetype i = 0; i < exponentAt; ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            result.digits += text[i];
    }
    // The "e" exponent counts from a point after the first digit, and adding 1 moves it in front
    // of all digits.
    result.pointPosition = text.mid(exponentAt + 1).toInt() + 1;
    return result;
}

// Keeps `kept` leading digits, rounding the rest half away from zero.
void roundDigits(DecimalText &number, int kept)
{
    // Rounding at or beyond the last digit changes nothing.
    if (kept >= number.digits.size())
        return;
    // The rounding place lies left of the first digit, so even a leading 5 rounds to zero, e.g.
    // 0.0001 at 2 decimals with pointPosition -3 gives kept -1.
    if (kept < 0) {
        number.digits = "0";
        number.pointPosition = 1;
        return;
    }
    // With kept 0, the digits become empty and a leading 5 or more gives a new "1"; 0.06 at 1
    // decimal (pointPosition -1) becomes digits "1" with pointPosition 0, which is shown as "0.1".
    const bool up = number.digits[kept] >= '5';
    number.digits.truncate(kept);
    if (up) {
        int i = kept - 1;
        // Carries through trailing nines; 99.95 at 1 decimal keeps "999", turns it into "000",
        // then prepends "1" with pointPosition 3, giving "100.0".
        while (i >= 0 && number.digits[i] == '9')
            number.digits[i--] = '0';
        if (i >= 0) {
            ++number.digits[i];
        } else {
            number.digits.prepend('1');
            ++number.pointPosition;
        }
    }
}

} // namespace

QString PlainFormatNumber(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Counts outside 0 to 20 are clamped, so -2 behaves as 0 and 23 behaves as 20.
    decimals = std::clamp(decimals, 0, 20);

    DecimalText number = decimalText(value);
    // The kept count is measured from the first digit, so the decimals are added to the point
    // position.
    roundDigits(number, number.pointPosition + decimals);

    QByteArray whole;
    QByteArray fraction;
    if (number.pointPosition <= 0) {
        whole = "0";
        // Zeros sit between the point and the first digit, e.g. pointPosition -2 puts "00" before
        // the digits.
        fraction = QByteArray(-number.pointPosition, '0') + number.digits;
    } else {
        whole = number.digits.left(number.pointPosition);
        // Pads the whole part when the point lies beyond the 15 digits, e.g. 1e20 has
        // pointPosition 21 and gets 6 zeros added.
        whole += QByteArray(number.pointPosition - whole.size(), '0');
        fraction = number.digits.mid(number.pointPosition);
    }
    // Cuts the fraction or pads it with zeros to exactly the requested decimal count.
    fraction = fraction.left(decimals);
    fraction += QByteArray(decimals - fraction.size(), '0');
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove(0, 1);

    // The shown text decides the sign, so -0.04 at 1 decimal gives "0.0" and not "-0.0".
    const bool allZero = std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; })
        && std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });

    QString shown;
    if (number.negative && !allZero)
        shown += QLatin1Char('-');
    shown += QString::fromLatin1(whole);
    if (decimals > 0)
        shown += RegionalSettings::current().decimalSeparator() + QString::fromLatin1(fraction);
    return shown;
}
