/*
 * Round-trip tests for the camera's 16.16 fixed-point numbers and its big-endian integers. A
 * FixedPointTest case pairs a raw word with its value, and each pair is checked both ways:
 * decoding the raw word, and encoding the value back to the same bytes. Separate tests cover
 * reading from a byte buffer and values with no exact code. The BigEndian test reads and writes
 * 16- and 32-bit integers in high-byte-first order.
 */
#include "common/BigEndian.h"
#include "common/FixedPoint.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

// One raw 32-bit word and the value it stands for, shared by the decode and encode tests.
struct FixedCase
{
    quint32 raw;
    double value;
};

// Prints the raw word in hex next to its value, so a failing case is readable in the gtest output.
void PrintTo(const FixedCase &c, std::ostream *out)
{
    *out << std::hex << c.raw << " = " << c.value;
}

class FixedPointTest : public ::testing::TestWithParam<FixedCase>
{
};

} // namespace

TEST_P(FixedPointTest, DecodesSignAndMagnitude)
{
    EXPECT_DOUBLE_EQ(DecodeFixed16_16(GetParam().raw), GetParam().value);
}

TEST_P(FixedPointTest, EncodesBackToTheSameBytes)
{
    EXPECT_EQ(EncodeFixed16_16(GetParam().value), GetParam().raw);
}

// The high half is a signed integer part and the low half adds its fraction away from zero. For
// example, 0xFFE78000 is -25 with 0.5 added away from zero, giving -25.5. The extremes are
// 0x7FFFFFFF and 0x8000FFFF.
INSTANTIATE_TEST_SUITE_P(Cases, FixedPointTest,
                         ::testing::Values(FixedCase{0x00198000, 25.5}, FixedCase{0xFFE78000, -25.5},
                                           FixedCase{0xFFFF8000, -1.5}, FixedCase{0x00018000, 1.5},
                                           FixedCase{0xFFFF0000, -1.0}, FixedCase{0x00000000, 0.0},
                                           FixedCase{0x00008000, 0.5}, FixedCase{0x00140000, 20.0},
                                           FixedCase{0x0000028F, 655.0 / 65536.0},
                                           FixedCase{0x7FFFFFFF, 32767.0 + 65535.0 / 65536.0},
                                           FixedCase{0x80000000, -32768.0}, FixedCase{0x8000FFFF, -32768.0 - 65535.0 / 65536.0}),
                         [](const testing::TestParamInfo<FixedCase> &info) {
                             // Names each case by its raw word as eight upper-case hex digits, so
                             // case names stay fixed when values are added.
                             const QString raw = QString::number(info.param.raw, 16).rightJustified(8, u'0').toUpper();
                             return CaseName::join("raw", raw);
                         });

// The bytes FF E7 80 00 are read high byte first, giving the word 0xFFE78000, which is -25.5.
TEST(FixedPoint, ReadsBigEndianBytes)
{
    const uchar bytes[] = {0xFF, 0xE7, 0x80, 0x00};
    EXPECT_DOUBLE_EQ(ReadFixed16_16(bytes), -25.5);
}

TEST(FixedPoint, EncodesValuesWithoutAnExactCodeToTheNearestOne)
{
    // between -1 and 0 a zero integer part would read as positive
    EXPECT_EQ(EncodeFixed16_16(-0.25), 0x00000000u);
    // -0.75 is nearer to -1 than to 0, so it encodes as an integer part of -1 with no fraction.
    EXPECT_EQ(EncodeFixed16_16(-0.75), 0xFFFF0000u);
    // NaN encodes to zero, and values out of range saturate to the largest and smallest codes.
    EXPECT_EQ(EncodeFixed16_16(std::numeric_limits<double>::quiet_NaN()), 0x00000000u);
    EXPECT_EQ(EncodeFixed16_16(1e9), 0x7FFFFFFFu);
    EXPECT_EQ(EncodeFixed16_16(-1e9), 0x8000FFFFu);
    // a fraction that rounds up to a whole one carries into the integer part
    EXPECT_EQ(EncodeFixed16_16(1.9999999), 0x00020000u);
    // The fraction is rounded before it is split off. Otherwise 1.9999999 would give a fraction of
    // 0x10000 that overflows its 16 bits.
    EXPECT_EQ(EncodeFixed16_16(-1.9999999), 0xFFFE0000u);
    EXPECT_NEAR(DecodeFixed16_16(EncodeFixed16_16(0.01)), 0.01, 1.0 / 65536);
}

TEST(BigEndian, ReadsAndWritesCameraOrder)
{
    const uchar word[] = {0x03, 0xE8};
    const uchar negative[] = {0xFC, 0x18};
    const uchar position[] = {0x00, 0x03, 0x0D, 0x40};
    // 0x03E8 is 1000. 0xFC18 is 64536 unsigned, or 64536 - 65536 = -1000 signed. 0x00030D40 is
    // 200000.
    EXPECT_EQ(ReadBigEndian16(word), 1000);
    EXPECT_EQ(ReadBigEndianSigned16(negative), -1000);
    EXPECT_EQ(ReadBigEndian16(negative), 0xFC18);
    EXPECT_EQ(ReadBigEndian32(position), 200000u);

    std::array<uchar, 6> buffer{};
    // Writes at offsets 0 and 2 so the test can check that the two writes neither overlap nor
    // leave gaps.
    WriteBigEndian16(buffer.data(), 0x005F);
    WriteBigEndian32(buffer.data() + 2, 0x00198000);
    EXPECT_EQ(buffer, (std::array<uchar, 6>{0x00, 0x5F, 0x00, 0x19, 0x80, 0x00}));
}
