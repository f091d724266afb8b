/*
 * Checks that GetColorCount returns two to the bits times the planes, planes defaulting to one.
 */
#include "common/ColorCount.h"

#include <gtest/gtest.h>

TEST(GetColorCount, TwoToTheBitsTimesThePlanes)
{
    EXPECT_EQ(GetColorCount(4), 16.0f);
    EXPECT_EQ(GetColorCount(8), 256.0f);
    EXPECT_EQ(GetColorCount(24), 16777216.0f);
    EXPECT_EQ(GetColorCount(32), 4294967296.0f);
    EXPECT_EQ(GetColorCount(1, 4), 8.0f);
}
