#include "common/NumberFormat.h"

#include "platform/testing/ScopedRegionalSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase
{
    double value;
    int decimals;
    const char *expected;
};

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
    const ScopedRegionalSettings regional(QStringLiteral("en_US"));
    const FormatCase &c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.decimals), QString::fromLatin1(c.expected));
}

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
        FormatCase{30.0, 1, "30.0"}, FormatCase{-459.76, 1, "-459.8"}, FormatCase{8.0, 0, "8"}));

TEST(FormatNumber, UsesTheRegionalDecimalSeparator)
{
    const ScopedRegionalSettings regional(QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(FormatNumber(12.25, 1), QStringLiteral("12,3"));
    EXPECT_EQ(FormatNumber(1234.5, 2), QStringLiteral("1234,50"));
    EXPECT_EQ(FormatNumber(7.5, 0), QStringLiteral("8"));
}

TEST(FormatNumber, NonFiniteValuesAreNamed)
{
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 1), QStringLiteral("NaN"));
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), 1), QStringLiteral("-Infinity"));
}
