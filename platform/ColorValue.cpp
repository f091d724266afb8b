/*
 * Converts between Qt colours and packed 0x00BBGGRR values; a system colour gives an invalid
 * QColor, and alpha is dropped.
 */
#include "platform/ColorValue.h"

QColor ColorValue::toQColor(quint32 value)
{
    if (isSystemColor(value))
        return {};
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 ColorValue::fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}
