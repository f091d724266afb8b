#pragma once

#include <QColor>
#include <QRgb>

#include <cstdint>

// Colours travel through the suite as 32-bit values with red in the lowest byte
// (0x00BBGGRR: 192 is red, 49152 green, 0xFFFFFF white), as palette.dta stores them.
// They become Qt colours only here, where they meet Qt.
namespace ColourValue {

inline QRgb toQRgb(std::uint32_t value)
{
    return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline std::uint32_t fromQRgb(QRgb rgb)
{
    return std::uint32_t(qRed(rgb)) | (std::uint32_t(qGreen(rgb)) << 8) | (std::uint32_t(qBlue(rgb)) << 16);
}

inline QColor toQColor(std::uint32_t value)
{
    return QColor(toQRgb(value));
}

inline std::uint32_t fromQColor(const QColor &colour)
{
    return fromQRgb(colour.rgb());
}

} // namespace ColourValue
