/*
 * Checks conversion both ways between packed colour values and QColor, with red in the lowest byte
 * and blue in the third.
 */
#include "platform/ColorValue.h"

#include <gtest/gtest.h>

TEST(ColorValue, RedLivesInTheLowestByte)
{
    const struct
    {
        quint32 value;
        QColor color;
    } cases[] = {
        {192, QColor(192, 0, 0)},
        {49152, QColor(0, 192, 0)},
        {65535, QColor(255, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorValue::toQColor(c.value), c.color) << c.value;
        EXPECT_EQ(ColorValue::fromQColor(c.color), c.value) << c.value;
    }
    // A value with bits set above the third byte converts to an invalid colour.
    EXPECT_FALSE(ColorValue::toQColor(0x8000000F).isValid());
}
