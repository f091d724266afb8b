#include "platform/PaletteLookup.h"

#include "tests/platform/VectorWidths.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Palette = std::array<QRgb, 256>;

// Every byte of every entry differs from the entry's other bytes and from its neighbours'
// same byte, so a byte taken from the wrong plane, entry or half of the table shows.
Palette distinctBytesPalette()
{
    Palette palette{};
    for (quint32 i = 0; i < 256; ++i)
        palette[i] = i | ((i ^ 0x55u) << 8) | (((i * 7u) & 0xFFu) << 16) | ((255u - i) << 24);
    return palette;
}

Palette randomPalette(std::mt19937 &random)
{
    Palette palette{};
    for (QRgb &entry : palette)
        entry = QRgb(random());
    return palette;
}

constexpr QRgb Untouched = 0xDEADBEEF;

// Looks up the indices from source offset sourceAt into a target at offset targetAt with
// guard pixels on both sides, and compares with one entry at a time, guards included; then
// the same with each colour written twice over, into one target and into two (the second
// behind the first's guard, at another offset).
void expectSameAsOneByOne(const std::vector<uchar> &indices, const Palette &palette, std::size_t sourceAt,
                          std::size_t targetAt)
{
    constexpr std::size_t Guard = 64;
    std::vector<uchar> source(sourceAt, uchar(0xFF));
    source.insert(source.end(), indices.begin(), indices.end());
    const PaletteLookup lookup(palette);
    for (const std::size_t targets : {1, 2, 3}) {
        const std::size_t repeats = targets == 1 ? 1 : 2;
        const std::size_t length = targetAt + repeats * indices.size() + 2 * Guard;
        const std::size_t secondAt = length + 3;
        std::vector<QRgb> expected(2 * length + 3, Untouched);
        std::vector<QRgb> looked = expected;
        for (std::size_t i = 0; i < repeats * indices.size(); ++i) {
            expected[Guard + targetAt + i] = palette[indices[i / repeats]];
            if (targets == 3)
                expected[secondAt + Guard + i] = palette[indices[i / repeats]];
        }
        QRgb *target = looked.data() + Guard + targetAt;
        if (targets == 1)
            lookup.colours(source.data() + sourceAt, indices.size(), target);
        else if (targets == 2)
            lookup.colourPairs(source.data() + sourceAt, indices.size(), target);
        else
            lookup.colourPairs(source.data() + sourceAt, indices.size(), target, looked.data() + secondAt + Guard);
        ASSERT_EQ(looked, expected) << indices.size() << " indices from offset " << sourceAt << " to offset "
                                    << targetAt << ", each colour " << repeats << " times, into "
                                    << (targets == 3 ? "two targets" : "one target");
    }
}

} // namespace

TEST(PaletteLookup, EveryIndexAtEveryPositionOfAVectorMatchesOneByOne)
{
    // Index (i / 64 + i) mod 256 at i: each of the 64 positions of a vector sees all 256 indices.
    std::vector<uchar> indices(64 * 256);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = uchar(i / 64 + i);
    forEveryVectorWidth([&] { expectSameAsOneByOne(indices, distinctBytesPalette(), 0, 0); });
}

TEST(PaletteLookup, EveryLengthAndOffsetMatchesOneByOneWithRandomPalettes)
{
    std::mt19937 random(20240611);
    forEveryVectorWidth([&] {
        for (std::size_t length : {0, 1, 2, 7, 8, 9, 15, 16, 17, 39, 40, 41, 63, 64, 65, 127, 128, 129, 320, 1000}) {
            std::vector<uchar> indices(length);
            for (uchar &index : indices)
                index = uchar(random());
            for (std::size_t sourceAt : {0, 1, 3, 31, 63}) {
                for (std::size_t targetAt : {0, 1, 3, 15}) {
                    expectSameAsOneByOne(indices, randomPalette(random), sourceAt, targetAt);
                    expectSameAsOneByOne(indices, distinctBytesPalette(), sourceAt, targetAt);
                }
            }
        }
    });
}

TEST(PaletteLookup, RunsOfOneIndexAndEveryAlphaValueAreCopiedAsThePaletteHoldsThem)
{
    // Entry i has alpha i and colour bytes that are the same for every entry, so an alpha
    // taken from elsewhere, or an opaque one put in, shows.
    Palette palette{};
    for (quint32 i = 0; i < 256; ++i)
        palette[i] = (i << 24) | 0x00804020u;
    forEveryVectorWidth([&] {
        for (int index : {0, 127, 128, 255}) {
            SCOPED_TRACE(index);
            expectSameAsOneByOne(std::vector<uchar>(130, uchar(index)), palette, 0, 0);
        }
        std::vector<uchar> everyIndex(256);
        for (std::size_t i = 0; i < everyIndex.size(); ++i)
            everyIndex[i] = uchar(255 - i);
        expectSameAsOneByOne(everyIndex, palette, 5, 7);
    });
}
