/*
 * Checks the 44-byte RIFF WAVE header that header builds for mono 16-bit PCM at a given rate and
 * sample count. The little-endian fields are read back with le16 and le32, and counts or rates
 * that would overflow a 32-bit field give an empty header.
 */
#include "imaging/imagefiles/WaveFile.h"

#include "SoundFixtures.h"

#include <gtest/gtest.h>

using SoundFixtures::le16;
using SoundFixtures::le32;

TEST(WaveFileTest, HeaderHoldsThePcmFieldsForRateAndCount)
{
    const QByteArray header = WaveFile::header(8000, 2);
    ASSERT_EQ(header.size(), 44);
    EXPECT_EQ(header.left(4), "RIFF");
    // Two samples of 2 bytes each: 36 + 4 = 40.
    EXPECT_EQ(le32(header, 4), 40u); // 2 × n + 36
    EXPECT_EQ(header.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(header, 16), 16u);
    EXPECT_EQ(le16(header, 20), 1); // PCM
    EXPECT_EQ(le16(header, 22), 1); // one channel
    EXPECT_EQ(le32(header, 24), 8000u);
    // The byte rate is rate × 2 bytes: 8000 × 2 = 16000.
    EXPECT_EQ(le32(header, 28), 16000u);
    EXPECT_EQ(le16(header, 32), 2);
    EXPECT_EQ(le16(header, 34), 16);
    EXPECT_EQ(header.mid(36, 4), "data");
    // The data length is 2 × 2 = 4 bytes.
    EXPECT_EQ(le32(header, 40), 4u);
}

TEST(WaveFileTest, NoSamplesGiveLengths36And0)
{
    const QByteArray header = WaveFile::header(2850, 0);
    EXPECT_EQ(le32(header, 4), 36u);
    EXPECT_EQ(le32(header, 40), 0u);
}

TEST(WaveFileTest, SizesThatWouldOverflowTheirFieldsAreRefused)
{
    EXPECT_FALSE(WaveFile::header(8000, WaveFile::MaximumSampleCount).isEmpty());
    // At the maximum count, 36 + 2n reaches 0xFFFFFFFE, the last even value that fits the field.
    EXPECT_EQ(le32(WaveFile::header(8000, WaveFile::MaximumSampleCount), 4), 0xFFFFFFFFu - 1u);
    EXPECT_TRUE(WaveFile::header(8000, WaveFile::MaximumSampleCount + 1).isEmpty());
    // The byte rate, 2 × 0x80000000, would need 2^32; 2 × 0x7FFFFFFF = 0xFFFFFFFE still fits.
    EXPECT_TRUE(WaveFile::header(0x80000000u, 1).isEmpty());
    EXPECT_FALSE(WaveFile::header(0x7FFFFFFFu, 1).isEmpty());
}
