// The download's conversion reads a SIT pixel block with the viewer's reader, counting its
// extremes otherwise: every pixel, the border included, and each extreme against its own
// measuring limit, starting from 9999 and -9999.
#include "imaging/imagefiles/SitTemperatures.h"
#include "tests/platform/VectorWidths.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// 37 × 3 pixels, too few rows for the viewer's border to leave any in; level 0 and sens 1
// make each temperature its count: -50 at the first pixel up to 60 at the last.
constexpr int Width = 37;
constexpr int Height = 3;

QByteArray countingBlock()
{
    QByteArray block;
    for (int k = 0; k < Width * Height; ++k) {
        const auto raw = std::uint16_t(std::int16_t(k - 50));
        block.append(char(raw >> 8));
        block.append(char(raw & 0xFF));
    }
    return block;
}

struct CountingCase
{
    const char *name;
    SitTemperatures::Limits limits;
    float min;
    float max;
};

TEST(SitConversionCounting, EveryPixelCountsAndEachExtremeAgainstItsOwnLimit)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    const CountingCase cases[] = {
        {"open limits: the corner pixels are the extremes", {-inf, inf}, -50.0f, 60.0f},
        {"every pixel below the lower limit: no minimum", {100.0f, 200.0f}, 9999.0f, 60.0f},
        {"every pixel above the upper limit: no maximum", {-200.0f, -100.0f}, -50.0f, -9999.0f},
        {"limits the wrong way round", {10.0f, -10.0f}, 10.0f, -10.0f},
        {"NaN limits: nothing counts", {nan, nan}, 9999.0f, -9999.0f},
    };
    const QByteArray block = countingBlock();
    forEveryVectorWidth([&] {
        for (const CountingCase &c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<float> temps;
            float min = 9999.0f, max = -9999.0f;
            SitTemperatures::readTemps(block, Width, Height, 0.0f, 1.0f, c.limits, min, max, temps, {},
                                       SitTemperatures::ConversionCounting);
            EXPECT_EQ(min, c.min);
            EXPECT_EQ(max, c.max);
            ASSERT_EQ(temps.size(), std::size_t(Width * Height));
            for (int k = 0; k < Width * Height; ++k)
                ASSERT_EQ(temps[std::size_t(k)], float(k - 50)) << "pixel " << k;
        }
    });
}

} // namespace
