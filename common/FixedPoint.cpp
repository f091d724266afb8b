/*
 * Converts between doubles and the camera's sign-and-magnitude 16.16 fixed point. The integer part
 * is packed as a 16-bit two's-complement word above the fraction's 16 bits.
 */
#include "common/FixedPoint.h"

#include "common/BigEndian.h"

#include <cmath>

namespace {

constexpr double fractionScale = 65536.0;
constexpr int lowestInteger = -32768;
constexpr int highestInteger = 32767;

quint32 pack(int integerPart, int fraction)
{
    // The casts turn -1 into 0xFFFF in the high word; fraction must lie between 0 and 0xFFFF.
    return (quint32(quint16(qint16(integerPart))) << 16) | quint32(fraction);
}

} // namespace

double DecodeFixed16_16(quint32 raw)
{
    const int integerPart = qint16(quint16(raw >> 16));
    const double fraction = double(raw & 0xFFFFu) / fractionScale;
    return integerPart >= 0 ? integerPart + fraction : integerPart - fraction;
}

double ReadFixed16_16(const uchar *bytes)
{
    return DecodeFixed16_16(ReadBigEndian32(bytes));
}

quint32 EncodeFixed16_16(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 0.0) {
        if (value >= highestInteger + 65535.0 / fractionScale)
            return pack(highestInteger, 0xFFFF);
        double whole = std::floor(value);
        double fraction = std::round((value - whole) * fractionScale);
        // Rounding can reach a whole unit: 2.9999999 carries to 3 with fraction 0.
        if (fraction >= fractionScale) {
            whole += 1.0;
            fraction = 0.0;
        }
        return pack(int(whole), int(fraction));
    }
    if (value > -1.0)
        return value <= -0.5 ? pack(-1, 0) : 0;
    if (value <= lowestInteger - 65535.0 / fractionScale)
        return pack(lowestInteger, 0xFFFF);
    double whole = std::ceil(value); // towards zero: -1.5 -> -1
    // -1.5 gives whole -1 and fraction 32768, packed as FF FF 80 00.
    double fraction = std::round((whole - value) * fractionScale);
    if (fraction >= fractionScale) {
        whole -= 1.0;
        fraction = 0.0;
    }
    return pack(int(whole), int(fraction));
}
