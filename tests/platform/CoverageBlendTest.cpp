// Blending text coverage eight or four pixels at a time must give every pixel the plain
// formula's value: for every coverage and channel value, with tails and uncovered pixels.
#include "platform/CoverageBlend.h"

#include "common/CpuFeatures.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Reference blend for one pixel: each channel mixes background and ink by alpha out of 255 and
// rounds to nearest. For example, alpha 128 over background 0 with ink 255 gives (0 + 32640 + 127)
// / 255 = 128.
QRgb plainBlend(QRgb pixel, QRgb ink, int alpha)
{
    // Zero coverage returns the pixel as it was, alpha included; any other coverage yields an
    // opaque pixel through qRgb.
    if (alpha == 0)
        return pixel;
    const auto mix = [alpha](int background, int foreground) {
        return (background * (255 - alpha) + foreground * alpha + 127) / 255;
    };
    return qRgb(mix(qRed(pixel), qRed(ink)), mix(qGreen(pixel), qGreen(ink)), mix(qBlue(pixel), qBlue(ink)));
}

class CoverageBlendWidths : public testing::TestWithParam<CpuFeatures::Width>
{
protected:
    // Each instantiation caps the width blendRow may use at its parameter, so the AVX2 path and
    // the baseline path are both checked against plainBlend.
    void SetUp() override { CpuFeatures::allowUpTo(GetParam()); }
    // Restores the widest setting so that later tests are not left capped.
    void TearDown() override { CpuFeatures::allowUpTo(CpuFeatures::Width::Avx512); }
};

INSTANTIATE_TEST_SUITE_P(EveryVectorWidth, CoverageBlendWidths,
                         testing::Values(CpuFeatures::Width::Avx2, CpuFeatures::Width::Baseline),
                         [](const testing::TestParamInfo<CpuFeatures::Width> &info) {
                             return std::string(info.param == CpuFeatures::Width::Avx2 ? "Avx2" : "Baseline");
                         });

// All 256 coverages times 256 channel values make one row of 65536 pixels, so nearly every pixel
// goes through the vector loop. Only the coverage's alpha is read.
TEST_P(CoverageBlendWidths, EveryCoverageOfEveryChannelValue)
{
    for (const QRgb ink : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(17, 128, 254)}) {
        std::vector<QRgb> coverage, pixels, expected;
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int value = 0; value < 256; ++value) {
                coverage.push_back(qRgba(0, 0, 0, alpha));
                // Red rises, green falls and blue steps by seven modulo 256, so the three channels
                // seldom share a value.
                pixels.push_back(qRgb(value, 255 - value, (value * 7) & 0xFF));
                expected.push_back(plainBlend(pixels.back(), ink, alpha));
            }
        }
        CoverageBlend::blendRow(coverage.data(), pixels.data(), int(pixels.size()), ink);
        ASSERT_EQ(pixels, expected) << std::hex << ink;
    }
}

TEST_P(CoverageBlendWidths, TailsAndUncoveredPixelsOfAnyLength)
{
    std::mt19937 random(7);
    for (int count = 0; count <= 21; ++count) {
        // Lengths 0 to 21 include rows shorter than one vector and rows that leave a tail after
        // whole groups of eight or four. The one extra element past count is a guard that must
        // stay untouched.
        std::vector<QRgb> coverage(std::size_t(count) + 1), pixels(std::size_t(count) + 1);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // About a third of the pixels get zero coverage; the rest get random words, whose
            // alpha byte is the coverage.
            coverage[i] = random() % 3 == 0 ? 0 : QRgb(random());
            pixels[i] = QRgb(random()); // not always opaque: uncovered pixels keep even that
        }
        std::vector<QRgb> expected = pixels;
        for (int i = 0; i < count; ++i)
            expected[std::size_t(i)] = plainBlend(pixels[std::size_t(i)], 0xFF102030, qAlpha(coverage[std::size_t(i)]));
        CoverageBlend::blendRow(coverage.data(), pixels.data(), count, 0xFF102030);
        EXPECT_EQ(pixels, expected) << count; // the pixel past count is untouched
    }
}

} // namespace
