// The counts whose index single precision alone gets wrong, as the thumbnail's map finds them
// beforehand, against a search through every count.
#include "imaging/display/DisplayMapping.h"
#include "imaging/imagefiles/SitHalfCounts.h"
#include "imaging/imagefiles/SitTemperatures.h"

#include "common/CpuFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Every count whose single-precision sum is exactly a half between 0 and 255 that the view's
// double sum rounds to the odd neighbour.
std::vector<int> wrongCounts(float level, float sens, const DisplayMapping::Scale &scale)
{
    std::vector<int> counts;
    for (int count = -32768; count <= 32767; ++count) {
        const float t = SitTemperatures::temperature(level, sens, count);
        const float v = std::fma(scale.scale, t, scale.offset);
        if (v >= 0.5f && v <= 254.5f && v - std::floor(v) == 0.5f
            && DisplayMapping::PaletteIndex(scale, t) != int(std::nearbyint(v)))
            counts.push_back(count);
    }
    return counts;
}

// The most counts whose single-precision sums are one and the same half.
int longestHalfRun(float level, float sens, const DisplayMapping::Scale &scale)
{
    int longest = 0, run = 0;
    float last = std::nanf("");
    for (int count = -32768; count <= 32767; ++count) {
        const float v = std::fma(scale.scale, SitTemperatures::temperature(level, sens, count), scale.offset);
        const bool half = v >= 0.5f && v <= 254.5f && v - std::floor(v) == 0.5f;
        run = half && v == last ? run + 1 : half ? 1 : 0;
        last = v;
        longest = std::max(longest, run);
    }
    return longest;
}

std::vector<int> keptCounts(const SitHalfCounts &found)
{
    std::vector<int> counts;
    for (int i = 0; i < found.size(); ++i)
        counts.push_back(found.at(i));
    std::sort(counts.begin(), counts.end());
    return counts;
}

DisplayMapping::Scale scaleOf(float scale, float offset)
{
    return {scale, offset, true};
}

struct Case
{
    const char *name;
    float level;
    float sens;
    DisplayMapping::Scale scale;
    int expectedSize; // -1: not known
};

// A camera's sens of 0.01 in its 16.16 fixed point.
const float cameraSens = std::ldexp(655.0f, -16);

TEST(SitHalfCounts, FoundAsASearchThroughEveryCountFindsThem)
{
    if (!CpuFeatures::hasAvx2())
        GTEST_SKIP() << "found only with the fused multiply-add";
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"a camera's usual calibration", 20.0f, cameraSens, DisplayMapping::ScaleFor(20, 40), 0},
        {"one count rounds the other way", 0.0f, cameraSens, DisplayMapping::ScaleFor(15, 35), 1},
        {"one count, the range inverted: sums that fall as the count rises", 0.0f, cameraSens,
         DisplayMapping::ScaleFor(45, 10), 1},
        {"sens negative: sums that fall", 0.0f, -cameraSens, DisplayMapping::ScaleFor(-35, -15), 0},
        {"one count, sens negative and the range inverted", 0.0f, -cameraSens, DisplayMapping::ScaleFor(-15, -35), 1},
        {"halves whose sums are exact", -40.0f, 0x1p-8f, DisplayMapping::ScaleFor(14, 62), 0},
        {"every other count a half just above", 0.0f, 1.0f, scaleOf(1.0f, 0.5f + 0x1p-24f), -1},
        {"a half that is the sum of thousands of counts", 100.5f, 0x1p-30f, scaleOf(1.0f, 0.0f), -1},
        {"zero sens, its one sum a half", 3.5f, 0.0f, scaleOf(1.0f, 0.0f), -1},
        {"zero sens, its one sum no half", 3.25f, 0.0f, scaleOf(1.0f, 0.0f), 0},
        {"NaN level", nan, cameraSens, DisplayMapping::ScaleFor(20, 40), -1},
        {"infinite sens", 0.0f, inf, DisplayMapping::ScaleFor(20, 40), -1},
        {"a range of no span", 20.0f, cameraSens, DisplayMapping::ScaleFor(25, 25), -1},
        {"huge sens: infinite sums at the far counts", 0.0f, 1e35f, DisplayMapping::ScaleFor(-1e37f, 1e37f), 1},
        // Sums on a half at the first and the last count, where the searches end.
        {"the highest count on a half", 18.0f, std::ldexp(77.0f, -16), DisplayMapping::ScaleFor(-44.5f, 131.3f), 1},
        {"the highest count on a half, sums falling", 32.0f, -std::ldexp(321.0f, -16),
         DisplayMapping::ScaleFor(-159.5f, -97.0f), 1},
        {"the lowest count on a half", 24.0f, std::ldexp(193.0f, -16), DisplayMapping::ScaleFor(-139.1f, 44.5f), 1},
        {"the lowest count on a half, sums falling", 22.0f, -std::ldexp(453.0f, -16),
         DisplayMapping::ScaleFor(212.5f, 284.5f), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SitHalfCounts found(c.level, c.sens, c.scale);
        const std::vector<int> wrong = wrongCounts(c.level, c.sens, c.scale);
        EXPECT_EQ(found.known() ? found.size() : -1, c.expectedSize) << wrong.size() << " wrong";
        if (found.known()) {
            EXPECT_EQ(keptCounts(found), wrong);
        }
    }
}

// Calibrations and ranges of every size and sign: whenever the counts are known, they are all
// the counts single precision alone gets wrong; all such counts are only ever too many when
// more than can be kept.
TEST(SitHalfCounts, RandomCalibrationsAndRanges)
{
    if (!CpuFeatures::hasAvx2())
        GTEST_SKIP() << "found only with the fused multiply-add";
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), exponent(-12.0f, 12.0f);
    std::uniform_int_distribution<int> anyCount(-32768, 32767), fixedSens(1, 65536);
    int known = 0, withCounts = 0;
    for (int n = 0; n < 300; ++n) {
        const float level = n % 5 ? unit(random) * std::exp2(exponent(random)) : 0.0f;
        // Half of them a camera's: sens in 16.16 fixed point.
        const float sens = n % 2 ? std::ldexp(float(fixedSens(random)), -16) * (n % 4 == 1 ? 1.0f : -1.0f)
                                 : unit(random) * std::exp2(exponent(random));
        const float lo = SitTemperatures::temperature(level, sens, anyCount(random));
        const float hi = SitTemperatures::temperature(level, sens, anyCount(random));
        const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(lo, hi);
        SCOPED_TRACE(testing::Message() << std::hexfloat << "level " << level << ", sens " << sens << ", range " << lo
                                        << " … " << hi);
        const SitHalfCounts found(level, sens, scale);
        const std::vector<int> wrong = wrongCounts(level, sens, scale);
        if (found.known()) {
            ++known;
            withCounts += found.size() > 0;
            EXPECT_EQ(keptCounts(found), wrong);
        } else if (scale.usable) {
            EXPECT_TRUE(wrong.size() > std::size_t(SitHalfCounts::MostKept)
                        || longestHalfRun(level, sens, scale) > SitHalfCounts::LongestRun);
        }
    }
    EXPECT_GT(known, 250);
    EXPECT_GT(withCounts, 0);
}

} // namespace
