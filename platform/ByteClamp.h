#pragma once

#include <QtGlobal>

// Palette indices come as 32-bit values and are stored as bytes; every value below 0
// becomes 0 and every value above 255 becomes 255.
namespace ByteClamp {

// Writes count clamped values to target.
void clampToBytes(const qint32 *values, int count, uchar *target);

} // namespace ByteClamp
