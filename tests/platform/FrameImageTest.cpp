/*
 * Checks how FrameImage stores values, finds extremes and applies lookup tables. Pixels are
 * addressed by column and row and kept row after row in one flat array. The smallest and largest
 * values must be found wherever they sit, under each vector width that forEveryVectorWidth
 * selects. A lookup table must map every input, including values past its last entry and results
 * outside 16 bits.
 */
#include "platform/FrameImage.h"

#include "tests/platform/VectorWidths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(FrameImage, HoldsValuesByColumnAndRow)
{
    FrameImage frame(3, 2, FrameImage::PixelType::Unsigned16);
    EXPECT_FALSE(frame.isNull());
    frame.setValue(2, 1, 4000);
    frame.setValue(0, 1, 12);
    EXPECT_EQ(frame.value(2, 1), 4000);
    // The frame is 3 wide, so pixel (0, 1) sits at 1 * 3 + 0 = 3.
    EXPECT_EQ(frame.values()[3], 12); // row 1 follows row 0
    // Pixels that were never set are expected to be zero, so the minimum is 0.
    EXPECT_EQ(frame.extremes().minimum, 0);
    EXPECT_EQ(frame.extremes().maximum, 4000);

    FrameImage bytes(1, 1, FrameImage::PixelType::Unsigned8);
    // 0x1FF does not fit in 8 bits, and the pixel is expected to read back as 0xFF.
    bytes.setValue(0, 0, 0x1FF);
    EXPECT_EQ(bytes.value(0, 0), 0xFF);

    // A frame with zero width is null, even when its height is not zero.
    EXPECT_TRUE(FrameImage(0, 5, FrameImage::PixelType::Unsigned8).isNull());
    EXPECT_EQ(FrameImage().extremes().maximum, 0);
}

// Frames of many lengths, their smallest and largest value at every position of a vector
// and in the tail, whichever vector forms the processor lends.
TEST(FrameImage, ExtremesAreFoundAnywhereInTheFrame)
{
    forEveryVectorWidth([] {
        // The widths 15, 16 and 17 and also 33 fall just below, at and just above whole multiples
        // of 16. This puts the extremes in a partial vector, a full vector and the tail.
        for (const int width : {1, 15, 16, 17, 33, 64, 320}) {
            // The step is width / 9, but at least 1. For width 320 the step is 35, giving
            // positions 0, 35, ..., 315.
            for (int at = 0; at < width; at += std::max(1, width / 9)) {
                std::vector<quint16> values(std::size_t(width) * 2, 3000);
                values[std::size_t(at)] = 0;
                // The maximum mirrors the minimum from the far end, so both extremes move through
                // every part of the two rows.
                values[values.size() - 1 - std::size_t(at)] = 0xFFFF;
                const FrameImage frame(width, 2, FrameImage::PixelType::Unsigned16, values);
                EXPECT_EQ(frame.extremes().minimum, 0) << width << " wide, at " << at;
                EXPECT_EQ(frame.extremes().maximum, 0xFFFF) << width << " wide, at " << at;
                // Values one away from the 3000 fill check that close neighbours are told apart,
                // not only the ends of the range.
                values[std::size_t(at)] = 2999;
                values[values.size() - 1 - std::size_t(at)] = 3001;
                const FrameImage near(width, 2, FrameImage::PixelType::Unsigned16, values);
                EXPECT_EQ(near.extremes().minimum, 2999) << width << " wide, at " << at;
                EXPECT_EQ(near.extremes().maximum, 3001) << width << " wide, at " << at;
            }
        }
    });
}

TEST(FrameImage, LookupTableReplacesEachValue)
{
    FrameImage::LookupTable table{};
    // Entry i holds 1000 + 10 * i, so entry 255 holds 3550.
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = 1000.0f + float(i) * 10.0f;
    // 70000 is expected to come out as 65535, and -5 as 0.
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
    // 17 maps to 1000 + 17 * 10 = 1170.
    EXPECT_EQ(looked.value(5, 0), 1170);
}

} // namespace
