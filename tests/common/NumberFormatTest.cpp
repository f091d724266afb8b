/*
 * Checks FormatNumber with fixed examples under en_US: half-away-from-zero rounding on the decimal
 * text, carries, zeros without a minus, and ungrouped large values. It also checks the regional
 * decimal separator under de_DE and the names of non-finite values. FormatNumberAgainstPlainTest
 * then compares FormatNumber text for text with PlainFormatNumber over edge values and their
 * neighbours, random bit patterns, random temperatures and exact halves, once for each of two
 * regions. ScopedRegionalSettings holds the region for the lifetime of the object.
 */
#include "common/NumberFormat.h"

#include "tests/common/PlainNumberFormat.h"

#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>

namespace {

struct FormatCase
{
    double value;
    int decimals;
    const char *expected;
};

// Lets gtest print a case on failure as its value and decimal count instead of raw bytes.
void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.value << " with " << c.decimals << " decimals";
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase>
{
};

} // namespace

TEST_P(FormatNumberTest, RoundsHalvesAwayFromZeroOnTheDecimalText)
{
    // en_US makes the decimal separator a point, which the expected texts use.
    const ScopedRegionalSettings regional(QStringLiteral("en_US"));
    const FormatCase &c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.decimals), QString::fromLatin1(c.expected));
}

// Because rounding is done on the decimal text, a value such as 1.005, whose double lies a little
// below 1.005, still rounds up to "1.01".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumberTest,
    ::testing::Values(
        // halves whose binary value lies just below the half
        FormatCase{12.25, 1, "12.3"}, FormatCase{12.35, 1, "12.4"}, FormatCase{-12.25, 1, "-12.3"},
        FormatCase{1.005, 2, "1.01"}, FormatCase{0.125, 2, "0.13"}, FormatCase{2.675, 2, "2.68"},
        FormatCase{0.5, 0, "1"}, FormatCase{1.5, 0, "2"}, FormatCase{2.5, 0, "3"}, FormatCase{-2.5, 0, "-3"},
        // just below a half stays down
        FormatCase{12.2499, 1, "12.2"}, FormatCase{0.95, 2, "0.95"}, FormatCase{0.949, 1, "0.9"},
        // carries into a new digit
        FormatCase{99.95, 1, "100.0"}, FormatCase{9.5, 0, "10"}, FormatCase{-999.996, 2, "-1000.00"},
        // zeros, small values, no minus on a shown zero
        FormatCase{0, 2, "0.00"}, FormatCase{0.04, 1, "0.0"}, FormatCase{-0.04, 1, "0.0"},
        FormatCase{0.06, 1, "0.1"}, FormatCase{-0.06, 1, "-0.1"}, FormatCase{0.0001, 2, "0.00"},
        FormatCase{-0.0, 0, "0"}, FormatCase{1e-300, 1, "0.0"},
        // large values are not grouped
        FormatCase{1234567.891, 2, "1234567.89"}, FormatCase{1e20, 0, "100000000000000000000"},
        FormatCase{30.0, 1, "30.0"}, FormatCase{-459.76, 1, "-459.8"}, FormatCase{8.0, 0, "8"}),
                         [](const testing::TestParamInfo<FormatCase> &info) {
                             // Names a case by its value and decimal count.
                             return CaseName::join(info.param.value, "with", info.param.decimals);
                         });

TEST(FormatNumber, UsesTheRegionalDecimalSeparator)
{
    // Under de_DE the separator becomes a comma, and 1234.5 still shows no grouping character.
    const ScopedRegionalSettings regional(QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(FormatNumber(12.25, 1), QStringLiteral("12,3"));
    EXPECT_EQ(FormatNumber(1234.5, 2), QStringLiteral("1234,50"));
    EXPECT_EQ(FormatNumber(7.5, 0), QStringLiteral("8"));
}

TEST(FormatNumber, NonFiniteValuesAreNamed)
{
    // NaN and the infinities are named before any rounding, whatever the decimal count.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 1), QStringLiteral("NaN"));
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), 1), QStringLiteral("-Infinity"));
}

namespace {

// Each value at every count of decimals, out-of-range counts included.
void expectSameAsPlainForEveryDecimals(double value)
{
    // The range -2 to 23 runs past both ends of the 0 to 20 that PlainFormatNumber clamps to, so
    // out-of-range counts are compared too; an ASSERT failure leaves only this helper, and the
    // calling test goes on with the next value.
    for (int decimals = -2; decimals <= 23; ++decimals)
        ASSERT_EQ(FormatNumber(value, decimals), PlainFormatNumber(value, decimals))
            << std::hexfloat << value << " with " << decimals << " decimals";
}

class FormatNumberAgainstPlainTest : public ::testing::TestWithParam<const char *>
{
protected:
    // Built from the test's parameter before each test body runs and undone when the fixture ends,
    // so every comparison below runs under that region.
    const ScopedRegionalSettings regional{QString::fromLatin1(GetParam())};
};

} // namespace

TEST_P(FormatNumberAgainstPlainTest, EdgeValues)
{
    // Limits of the double type: zero, the smallest subnormal, the smallest normal and its
    // neighbour below, the largest finite value, epsilon, NaN and infinity.
    const double limits[] = {
        0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(), std::nextafter(std::numeric_limits<double>::min(), 0.0),
        std::numeric_limits<double>::epsilon(), std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity()};
    // Decimal halves at one to several places, including very small ones near 1e-7 and 1e-20 where
    // the digit text has a negative point position.
    constexpr double decimalHalves[] = {12.25, 12.35, 0.05, 0.15, 0.25, 0.45, 1.45, 9.95, 99.95, 999.95,
                                        0.005, 1.005, 2.675, 0.125, 0.5, 1.5, 2.5, 9.5, 99.5, 0.95, 0.995,
                                        0.9995, 1e-7, 5e-7, 4.9999e-7, 1e-21, 5e-21, 5e-20, 4.5e-20};
    // Halves at the 16th significant digit that the binary value holds exactly: the
    // digit text rounds them to even, as printf does.
    constexpr double exactHalves[] = {1000000000000005.0, 1000000000000015.0, 8999999999999995.0,
                                      999999999999999.5, 0x1p-22, 0x3p-22, 0x1p-23, 0x1p-60};
    // Magnitudes around 1e15 to 1e22 cross the point where a double no longer holds every integer
    // and the whole part needs padding zeros.
    constexpr double magnitudes[] = {1.0, 8.0, 30.0, 1e14, 1e15, 1e16, 1e20, 1e21, 1e22, 1e100, 1e300,
                                     1234567.891, 123456789012345678.0, 0.1, 0.3, 0.0001, 1e-300,
                                     459.76, 999.996, 999999999999999.0, 999999999999999.9};
    for (const auto &table : {std::span<const double>(limits), std::span<const double>(decimalHalves),
                              std::span<const double>(exactHalves), std::span<const double>(magnitudes)}) {
        for (const double value : table) {
            // Each value is checked as given, negated, and one step either side of it.
            expectSameAsPlainForEveryDecimals(value);
            expectSameAsPlainForEveryDecimals(-value);
            // One step toward zero; for 0.0 this gives 0.0 again.
            expectSameAsPlainForEveryDecimals(std::nextafter(value, 0.0));
            // One step toward positive infinity: a larger magnitude for positive values, a smaller
            // one for negative values, and the smallest subnormal for zero.
            expectSameAsPlainForEveryDecimals(std::nextafter(value, HUGE_VAL));
        }
    }
}

TEST_P(FormatNumberAgainstPlainTest, RandomBitPatterns)
{
    // A fixed seed makes a failing value repeat on every run.
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> decimals(-1, 21);
    for (int i = 0; i < 200000; ++i) {
        // Reinterprets raw 64 bits, so NaNs, infinities, subnormals and both signs all occur.
        const double value = std::bit_cast<double>(random());
        // The range -1 to 21 includes one count below and one above the clamped range.
        const int shown = decimals(random);
        ASSERT_EQ(FormatNumber(value, shown), PlainFormatNumber(value, shown))
            << std::hexfloat << value << " with " << shown << " decimals";
    }
}

TEST_P(FormatNumberAgainstPlainTest, RandomTemperaturesWithFewDecimals)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> places(0, 3);
    for (int i = 0; i < 100000; ++i) {
        const int written = places(random);
        const double scale = std::pow(10.0, written);
        std::uniform_int_distribution<std::int64_t> steps(std::int64_t(-300 * scale), std::int64_t(3000 * scale));
        // Values lie on a grid of 10^-written between -300 and 3000; for example, written = 2
        // draws a whole number from -30000 to 300000 and divides it by 100.
        const double value = double(steps(random)) / scale;
        for (int shown = 0; shown <= 3; ++shown)
            ASSERT_EQ(FormatNumber(value, shown), PlainFormatNumber(value, shown))
                << std::hexfloat << value << " with " << shown << " decimals";
    }
}

TEST_P(FormatNumberAgainstPlainTest, RandomExactHalvesOfTheLastDigit)
{
    std::mt19937_64 random(99);
    // tens*10+5 has 16 digits ending in 5; the largest, 9007199254740985, is still below 2^53, so
    // the integer converts to a double exactly.
    std::uniform_int_distribution<std::int64_t> tens(100000000000000, 900719925474098);
    std::uniform_int_distribution<int> powerOfTwo(-80, 80);
    for (int i = 0; i < 20000; ++i) {
        // On even i the power is zero, so the exact integer itself is used; on odd i a
        // power-of-two scale keeps the value exact while moving its magnitude.
        const double value = std::ldexp(double(tens(random) * 10 + 5), powerOfTwo(random) * (i % 2));
        // Cycles the decimal count through 0 to 3.
        const int shown = i % 4;
        ASSERT_EQ(FormatNumber(value, shown), PlainFormatNumber(value, shown))
            << std::hexfloat << value << " with " << shown << " decimals";
    }
}

// Names each instantiation after its locale text.
INSTANTIATE_TEST_SUITE_P(Regions, FormatNumberAgainstPlainTest, ::testing::Values("en_US", "de_DE.UTF-8"),
                         [](const testing::TestParamInfo<const char *> &info) { return CaseName::of(info.param); });
