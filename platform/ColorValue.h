#pragma once

#include <QColor>
#include <QRgb>
#include <QtGlobal>

// Colours are kept as the 32-bit values the windows are described with: red in the lowest
// byte, then green, then blue (192 is red, 49152 green, 65535 yellow). They become QColor only
// where they meet Qt. A value with the top bit set names a system colour; it stands for the
// widget's own default and converts to an invalid QColor.
class ColorValue
{
public:
    static QColor toQColor(quint32 value);
    static quint32 fromQColor(const QColor &color);
    static QRgb toQRgb(quint32 value)
    {
        return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }
    static quint32 fromQRgb(QRgb rgb)
    {
        return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
    }
    static bool isSystemColor(quint32 value) { return (value & 0x80000000u) != 0; }
};
