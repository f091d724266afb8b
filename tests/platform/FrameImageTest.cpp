#include "platform/FrameImage.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameImage, HoldsValuesByColumnAndRow)
{
    FrameImage frame(3, 2, FrameImage::PixelType::Unsigned16);
    EXPECT_FALSE(frame.isNull());
    frame.setValue(2, 1, 4000);
    frame.setValue(0, 1, 12);
    EXPECT_EQ(frame.value(2, 1), 4000);
    EXPECT_EQ(frame.values()[3], 12); // row 1 follows row 0
    EXPECT_EQ(frame.extremes().minimum, 0);
    EXPECT_EQ(frame.extremes().maximum, 4000);

    FrameImage bytes(1, 1, FrameImage::PixelType::Unsigned8);
    bytes.setValue(0, 0, 0x1FF);
    EXPECT_EQ(bytes.value(0, 0), 0xFF);

    EXPECT_TRUE(FrameImage(0, 5, FrameImage::PixelType::Unsigned8).isNull());
    EXPECT_EQ(FrameImage().extremes().maximum, 0);
}

TEST(FrameImage, LookupTableReplacesEachValue)
{
    FrameImage::LookupTable table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = 1000.0f + float(i) * 10.0f;
    table[3] = 70000.0f; // beyond 16 bits
    table[4] = -5.0f;
    FrameImage frame(6, 1, FrameImage::PixelType::Unsigned16);
    const quint16 inputs[] = {0, 255, 300, 3, 4, 17};
    for (int x = 0; x < 6; ++x)
        frame.setValue(x, 0, inputs[x]);
    const FrameImage looked = frame.withLookupTable(table);
    EXPECT_EQ(looked.pixelType(), FrameImage::PixelType::Unsigned16);
    EXPECT_EQ(looked.value(0, 0), 1000);
    EXPECT_EQ(looked.value(1, 0), 3550);
    EXPECT_EQ(looked.value(2, 0), 3550); // beyond the table: its last entry
    EXPECT_EQ(looked.value(3, 0), 65535);
    EXPECT_EQ(looked.value(4, 0), 0);
    EXPECT_EQ(looked.value(5, 0), 1170);
}

} // namespace
