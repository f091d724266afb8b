/*
 * Checks the BIN reader: the conversion of tenths of a kelvin into °C, the decoding of a 320 × 240
 * frame of little-endian 16-bit words built by BinWriter into temperatures with their extremes,
 * and the refusal of files shorter than one frame, whether read from bytes or from disk.
 */
#include "imaging/imagefiles/BinFileReader.h"

#include "tools/imagewriters/BinWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(BinFileReader, TenthsOfKelvinWith273Point2)
{
    // Each word is tenths of a kelvin less 273.2 °C. For example, 2982 gives 298.2 − 273.2 = 25.0,
    // and −1 gives −0.1 − 273.2 = −273.3.
    const std::vector<std::pair<qint16, float>> cases = {
        {2732, 0.0f}, {3732, 100.0f}, {0, -273.2f}, {-1, -273.3f}, {2982, 25.0f},
    };
    for (const auto &[tenths, celsius] : cases)
        EXPECT_FLOAT_EQ(BinFileReader::temperature(tenths), celsius) << tenths;
}

TEST(BinFileReader, ReadsLittleEndianRowsAndEveryPixelCounts)
{
    std::vector<std::int16_t> values(320 * 240, 2982);
    values[0] = 3732; // corner: no border is left out
    values[320 * 240 - 1] = -1; // bytes FF FF
    values[320 + 5] = 2732; // row 1, column 5
    const BinReadResult result = BinFileReader::readBytes(BinWriter::buildFile(values), QStringLiteral("a.bin"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const BinImageData &image = result.image;
    ASSERT_EQ(image.temps.size(), 320u * 240u);
    EXPECT_FLOAT_EQ(image.temps[320 + 5], 0.0f);
    // The hottest value sits in the first pixel and the coldest in the last, so these extremes
    // hold only if the scan covers both ends of the buffer.
    EXPECT_FLOAT_EQ(image.dataMax, 100.0f);
    EXPECT_FLOAT_EQ(image.dataMin, -273.3f);
}

TEST(BinFileReader, UniformFrameHasEqualExtremes)
{
    const std::vector<std::int16_t> values(320 * 240, 2982);
    const BinReadResult result = BinFileReader::readBytes(BinWriter::buildFile(values), QStringLiteral("a.bin"));
    ASSERT_TRUE(result.ok);
    EXPECT_FLOAT_EQ(result.image.dataMin, 25.0f);
    EXPECT_FLOAT_EQ(result.image.dataMax, 25.0f);
}

TEST(BinFileReader, ShortFilesAreRefusedLongerOnesReadTheirFrame)
{
    const QByteArray frame = BinWriter::buildFile(std::vector<std::int16_t>(320 * 240, 2982));
    // This is one byte short of the 153600 bytes of a frame (320 × 240 × 2), and the error message
    // must name the size it needed.
    const BinReadResult shortResult = BinFileReader::readBytes(frame.first(153599), QStringLiteral("a.bin"));
    EXPECT_FALSE(shortResult.ok);
    EXPECT_TRUE(shortResult.error.contains(QStringLiteral("153600")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IMG01.BIN"));
    ASSERT_TRUE(BinWriter::writeFile(path, std::vector<std::int16_t>(320 * 240, 2982)));
    EXPECT_TRUE(BinFileReader::readFile(path).ok);
    EXPECT_FALSE(BinFileReader::readFile(dir.filePath(QStringLiteral("none.bin"))).ok);
}

} // namespace
