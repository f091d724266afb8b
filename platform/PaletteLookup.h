#pragma once

#include <QRgb>
#include <QtGlobal>

#include <array>
#include <cstddef>

// Turns 8-bit palette indices into the palette's 32-bit colours, every byte of an entry
// (alpha included) copied as the palette holds it. Picks the widest form the processor
// offers; each gives exactly what the plain loop gives.
namespace PaletteLookup {

// target[i] = palette[indices[i]] for i below count. The two ranges must not overlap.
void colours(const uchar *indices, std::size_t count, const std::array<QRgb, 256> &palette, QRgb *target);

} // namespace PaletteLookup
