#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// The 18 colour palettes that Pyrelle ships in palette.dta, built from colour stops. Every
// palette runs from its cold end (entry 0) to its hot end (entry 255); a colour value holds
// red in the lowest byte, then green, then blue, and a zero top byte.
namespace PaletteRamps {

constexpr int PaletteCount = 18;
constexpr int EntryCount = 256;
constexpr int FileSize = PaletteCount * EntryCount * 4;

using Palette = std::array<std::uint32_t, EntryCount>;
using PaletteSet = std::array<Palette, PaletteCount>;

constexpr std::uint32_t colourValue(int red, int green, int blue)
{
    return std::uint32_t(red) | (std::uint32_t(green) << 8) | (std::uint32_t(blue) << 16);
}

// All palettes in file order: 0 "GRAY SCALE" … 17 "MEDICAL1".
PaletteSet buildPalettes();

// The file image of a palette set: palette 0 entries 0..255, then palette 1 …, each value
// four bytes little-endian.
QByteArray encodePaletteFile(const PaletteSet &palettes);

} // namespace PaletteRamps
