/*
 * Pins down three rounding helpers. RoundHalfEven rounds a double, sending ties to the even
 * neighbour. RoundHalfEvenToInt rounds the same way and clamps into an inclusive [low, high]; NaN
 * gives low unless a result for NaN is passed. TruncateToInt drops the fraction and clamps. The
 * cases cover ties, values just off a tie, huge values, both infinities and NaN.
 */
#include "common/Rounding.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct RoundCase
{
    double value;
    double expected;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase>
{
};

// A value with its inclusive limits and the int expected from it.
struct ClampCase
{
    double value;
    int low;
    int high;
    int expected;
};

class RoundHalfEvenToIntTest : public ::testing::TestWithParam<ClampCase>
{
};

} // namespace

TEST_P(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().expected);
}

// 2.5 goes to 2 and 3.5 to 4; -2.5 goes to -2. 2.4999 and 2.5001 are not ties and round normally.
// 1e17 is already whole and must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{2.4999, 2}, RoundCase{2.5001, 3}, RoundCase{-7.2, -7},
                                           RoundCase{1e17, 1e17}),
                         [](const testing::TestParamInfo<RoundCase> &info) { return CaseName::of(info.param.value); });

TEST_P(RoundHalfEvenToIntTest, ClampsBeforeConverting)
{
    const ClampCase &c = GetParam();
    EXPECT_EQ(RoundHalfEvenToInt(c.value, c.low, c.high), c.expected);
}

// 127.5 and 128.5 both give 128. 255.6 rounds to 256 and is clamped to 255. Values far outside int
// range and both infinities give a limit, and NaN gives low. 3e9 is above int's maximum and gives
// that maximum.
INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenToIntTest,
                         ::testing::Values(ClampCase{127.5, 0, 255, 128}, ClampCase{128.5, 0, 255, 128},
                                           ClampCase{255.4, 0, 255, 255}, ClampCase{255.6, 0, 255, 255},
                                           ClampCase{-0.6, 0, 255, 0}, ClampCase{1e300, 0, 255, 255},
                                           ClampCase{-1e300, 0, 255, 0}, ClampCase{infinity, 0, 255, 255},
                                           ClampCase{-infinity, -5, 5, -5}, ClampCase{notANumber, 0, 255, 0},
                                           ClampCase{3e9, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max(),
                                                     std::numeric_limits<int>::max()}),
                         [](const testing::TestParamInfo<ClampCase> &info) { return CaseName::of(info.param.value); });

TEST(RoundHalfEvenToInt, NaNCanHaveItsOwnResult)
{
    // The fourth argument is the result for NaN only; 2.5 still rounds to 2.
    EXPECT_EQ(RoundHalfEvenToInt(notANumber, 0, 255, 7), 7);
    EXPECT_EQ(RoundHalfEvenToInt(2.5, 0, 255, 7), 2);
}

TEST(TruncateToInt, DropsTheFractionWithinTheLimits)
{
    // Truncation goes toward zero: -2.7 gives -2, not -3.
    EXPECT_EQ(TruncateToInt(-2.7, -10, 10), -2);
    EXPECT_EQ(TruncateToInt(2.7, -10, 10), 2);
    // 1e12 is clamped to high; NaN gives low.
    EXPECT_EQ(TruncateToInt(1e12, -10, 10), 10);
    EXPECT_EQ(TruncateToInt(notANumber, -10, 10), -10);
}

// The range panel's margin: half the span rounded half to even, then halved with the
// remainder dropped.
TEST(RoundHalfEven, RangePanelMargins)
{
    // Span 10: 5, halved to 2. Span 3: 1.5 rounds to 2, halved to 1. Span 5: 2.5 rounds to 2,
    // halved to 1. Span 1: 0.5 rounds to 0, margin 0.
    const struct
    {
        double span;
        int margin;
    } cases[] = {{10, 2}, {3, 1}, {5, 1}, {1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfEvenToInt(c.span * 0.5, -32768, 32767) / 2, c.margin) << c.span;
}
