/*
 * Checks CToF and FToC. They must be exact at 100 °C, -40 and 0 °C, and within 1e-9 in both
 * directions for every case.
 */
#include "common/TemperatureUnits.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct UnitCase
{
    double celsius;
    double fahrenheit;
};

class TemperatureUnitsTest : public ::testing::TestWithParam<UnitCase>
{
};

} // namespace

TEST(TemperatureUnits, ExactAtTheFixedPoints)
{
    EXPECT_EQ(CToF(100), 212);
    EXPECT_EQ(CToF(-40), -40);
    EXPECT_EQ(FToC(212), 100);
    EXPECT_EQ(FToC(32), 0);
}

TEST_P(TemperatureUnitsTest, ConvertsBothWays)
{
    const UnitCase &c = GetParam();
    EXPECT_NEAR(CToF(c.celsius), c.fahrenheit, 1e-9);
    EXPECT_NEAR(FToC(c.fahrenheit), c.celsius, 1e-9);
}

// 37 °C is 98.6 °F. -273.2 °C gives -273.2 × 1.8 + 32 = -459.76 °F.
INSTANTIATE_TEST_SUITE_P(Cases, TemperatureUnitsTest,
                         ::testing::Values(UnitCase{100, 212}, UnitCase{-40, -40}, UnitCase{0, 32},
                                           UnitCase{37, 98.6}, UnitCase{-273.2, -459.76}),
                         [](const testing::TestParamInfo<UnitCase> &info) {
                             return CaseName::join(info.param.celsius, "C");
                         });
