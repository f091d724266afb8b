/*
 * Tests decoding of SIT header fields through SitHeaderFields. Headers are built either by placing
 * raw bytes at a field's offset in an otherwise default header, or by SitWriter from
 * SitFileContents. The checks cover fixed-point calibration values read and encoded both ways, the
 * signed emissivity word, and comment and memo texts with NULs and code-page bytes.
 */
#include "imaging/imagefiles/SitHeaderFields.h"

#include "tools/sitwriter/SitWriter.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Writes the bytes in order from offset onward into a default-constructed header.
SitHeader headerWith(int offset, std::initializer_list<unsigned char> bytes)
{
    SitHeader header;
    int k = offset;
    for (unsigned char b : bytes)
        header.bytes[k++] = b;
    return header;
}

SitHeader headerOf(const SitFileContents &sit)
{
    SitHeader header;
    const QByteArray bytes = SitWriter::buildHeader(sit);
    // Copies exactly SitHeader::Size bytes, so buildHeader must return at least that many.
    std::memcpy(header.bytes.data(), bytes.constData(), SitHeader::Size);
    return header;
}

struct FixedPointCase
{
    unsigned char b0, b1, b2, b3;
    float value;
};

class FixedPointFields : public testing::TestWithParam<FixedPointCase>
{
};

TEST_P(FixedPointFields, DecodeSignAndMagnitude)
{
    const FixedPointCase c = GetParam();
    EXPECT_FLOAT_EQ(SitHeaderFields::level(headerWith(SitHeader::LevelOffset, {c.b0, c.b1, c.b2, c.b3})), c.value);
}

TEST_P(FixedPointFields, TheWriterEncodesTheSameBytes)
{
    const FixedPointCase c = GetParam();
    const QByteArray bytes = SitWriter::encodeFixedPoint(c.value);
    // The four byte fields, laid out in order in the case, are the expected encoding.
    EXPECT_EQ(bytes, QByteArray::fromRawData(reinterpret_cast<const char *>(&c.b0), 4));
}

// The high word is the signed integer part and the low word the fraction magnitude. For example,
// 0xFFE7 is −25 and 0x8000 is 0.5, giving −25.5, where two's complement over all 32 bits would
// give −24.5.
INSTANTIATE_TEST_SUITE_P(CameraCodes, FixedPointFields,
                         testing::Values(FixedPointCase{0x00, 0x19, 0x80, 0x00, 25.5f},
                                         FixedPointCase{0xFF, 0xE7, 0x80, 0x00, -25.5f},
                                         FixedPointCase{0xFF, 0xFF, 0x00, 0x00, -1.0f},
                                         FixedPointCase{0xFF, 0xFF, 0x80, 0x00, -1.5f},
                                         FixedPointCase{0x00, 0x01, 0x80, 0x00, 1.5f},
                                         FixedPointCase{0x00, 0x00, 0x00, 0x00, 0.0f}),
                         [](const testing::TestParamInfo<FixedPointCase> &info) {
                             return CaseName::of(info.param.value);
                         });

TEST(SitHeaderFields, EveryCalibrationFieldIsReadFromItsOwnPlace)
{
    SitFileContents sit;
    sit.lowerLimit = -20.5;
    sit.upperLimit = 120.25;
    sit.level = -40.0;
    sit.sens = 0.015625;
    sit.dispLevel = 35.5;
    sit.dispSpan = 2.75;
    const SitHeader header = headerOf(sit);
    EXPECT_FLOAT_EQ(SitHeaderFields::lowerLimit(header), -20.5f);
    EXPECT_FLOAT_EQ(SitHeaderFields::upperLimit(header), 120.25f);
    EXPECT_FLOAT_EQ(SitHeaderFields::level(header), -40.0f);
    EXPECT_FLOAT_EQ(SitHeaderFields::sens(header), 0.015625f);
    EXPECT_FLOAT_EQ(SitHeaderFields::dispLevel(header), 35.5f);
    EXPECT_FLOAT_EQ(SitHeaderFields::dispSpan(header), 2.75f);
}

TEST(SitHeaderFields, EmissivityWordIsSigned)
{
    // 0xFFFE reads as −2, not 65534.
    EXPECT_EQ(SitHeaderFields::emis100(headerWith(SitHeader::Emis100Offset, {0x00, 0x5F})), 95);
    EXPECT_EQ(SitHeaderFields::emis100(headerWith(SitHeader::Emis100Offset, {0xFF, 0xFE})), -2);
}

TEST(SitHeaderFields, CommentAndMemoDropEveryNulAndDecodeTheCodePage)
{
    SitHeader header;
    // NULs inside the text are dropped, not taken as its end. Byte 0xB0 becomes ° and 0x96 an en
    // dash.
    const char comment[] = "North\0 wall\0\0 80 \xB0" "C \x96 pipe";
    std::memcpy(header.bytes.data() + SitHeader::CommentOffset, comment, sizeof comment - 1);
    const char memo[] = "\0\0memo";
    std::memcpy(header.bytes.data() + SitHeader::MemoOffset, memo, sizeof memo - 1);
    EXPECT_EQ(SitHeaderFields::comment(header), QString::fromUtf8("North wall 80 °C – pipe"));
    EXPECT_EQ(SitHeaderFields::memo(header), QStringLiteral("memo"));
}

TEST(SitHeaderFields, FullWidthTextsKeepEveryCharacter)
{
    SitFileContents sit;
    // Texts that fill their fields, 638 and 20 characters, come back with none cut off.
    sit.comment = QString(638, QLatin1Char('c'));
    sit.memo = QString(20, QLatin1Char('m'));
    const SitHeader header = headerOf(sit);
    EXPECT_EQ(SitHeaderFields::comment(header), sit.comment);
    EXPECT_EQ(SitHeaderFields::memo(header), sit.memo);
}

} // namespace
