#pragma once

#include <QRgb>
#include <QtGlobal>

#include <array>
#include <cstddef>

// A palette made ready to turn 8-bit palette indices into its 32-bit colours, every byte of
// an entry (alpha included) copied as the palette holds it. Made once for all the rows of a
// picture: the widest form splits the palette into byte planes first. Picks the widest form
// the processor offers; each gives exactly what the plain loop gives.
class PaletteLookup
{
public:
    explicit PaletteLookup(const std::array<QRgb, 256> &palette);

    // target[i] = palette[indices[i]] for i below count. The two ranges must not overlap.
    void colours(const uchar *indices, std::size_t count, QRgb *target) const;
    // target[2i] = target[2i + 1] = palette[indices[i]] for i below count: each colour twice
    // over, as a row of a picture shown at twice its size has it. The ranges must not overlap.
    void colourPairs(const uchar *indices, std::size_t count, QRgb *target) const;
    // The same into two targets at once, as the two rows of a picture shown at twice its size
    // have it. No two of the ranges may overlap.
    void colourPairs(const uchar *indices, std::size_t count, QRgb *target, QRgb *secondTarget) const;

    const std::array<QRgb, 256> &palette() const { return m_palette; }

private:
    template<int Targets>
    void pairsInto(const uchar *indices, std::size_t count, QRgb *target, QRgb *secondTarget) const;

    std::array<QRgb, 256> m_palette;
    // Each entry twice over in 64 bits, for the 256-bit form of the pairs.
    std::array<quint64, 256> m_pairs{};
    bool m_hasPairs = false;
    // Blue, green, red and alpha bytes of the 256 entries, for the 64-at-a-time form.
    alignas(64) std::array<uchar, 1024> m_planes{};
    bool m_hasPlanes = false;
};
