/*
 * Tests how bitmap files are classed as plain, calibrated or TXI. It covers the TXI range words
 * and the calibration trailer read from the file's end. It also covers the checks that turn a
 * broken calibration back into a plain bitmap, the refusal of non-bitmaps and of files shorter
 * than their headers claim, and the test of a bitmap's own palette for an inverted grey scale.
 * Files are built with BitmapWriter in a temporary folder owned by the fixture and read with
 * BitmapKinds::readFile, whose second argument says whether the path is a TXI file.
 */
#include "imaging/imagefiles/BitmapKinds.h"

#include "tools/imagewriters/BitmapWriter.h"

#include "platform/testing/MemoryBoundedChild.h"

#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

class BitmapKindsTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const BitmapFileSpec &layout)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(BitmapWriter::writeFile(path, layout));
        return path;
    }

    // Marks the header as calibrated by putting CalibratedMark in the first reserved word. The
    // second reserved word gives the trailer's length, which the reader counts back from the end
    // of the file.
    BitmapFileSpec calibrated(const QByteArray &trailer, std::int16_t length)
    {
        BitmapFileSpec layout;
        layout.reserved1 = BitmapFileHeader::CalibratedMark;
        layout.reserved2 = length;
        layout.trailer = trailer;
        return layout;
    }

    QTemporaryDir dir;
};

TEST(TxiRange, WordsAreTenthsOfADegree)
{
    // A word is tenths of a degree, and index i lies on a straight line from low at index 0 to
    // high at index 255. For example, index 128 gives −20 + 128 × 170 / 255 ≈ 65.33.
    const TxiRange range = TxiRange::fromWords(-200, 1500);
    EXPECT_FLOAT_EQ(range.low, -20.0f);
    EXPECT_FLOAT_EQ(range.high, 150.0f);
    EXPECT_FLOAT_EQ(range.temperatureOfIndex(0), -20.0f);
    EXPECT_FLOAT_EQ(range.temperatureOfIndex(255), 150.0f);
    EXPECT_NEAR(range.temperatureOfIndex(128), 65.33f, 0.005f);

    // With both ends at 0, every index maps to 0 °C.
    const TxiRange zero = TxiRange::fromWords(0, 0);
    EXPECT_EQ(zero.temperatureOfIndex(0), 0.0f);
    EXPECT_EQ(zero.temperatureOfIndex(200), 0.0f);
}

TEST(TxiRange, SpanOfTheEndsIsTakenInDoublePrecision)
{
    // (low word, high word, index, °C): ranges whose span of the two single-precision ends
    // is not itself a single-precision number.
    const std::vector<std::tuple<std::int16_t, std::int16_t, int, float>> cases = {
        {-300, -138, 19, -28.792942f},
        {-300, -137, 8, -29.4886265f},
        {-2732, -1249, 16, -263.894928f},
    };
    // These use exact equality rather than a tolerance, so the single-precision result of the
    // double-precision span is pinned bit for bit.
    for (const auto &[lowWord, highWord, index, celsius] : cases)
        EXPECT_EQ(TxiRange::fromWords(lowWord, highWord).temperatureOfIndex(index), celsius)
            << lowWord << " " << highWord << " " << index;
}

TEST(TxiRange, SubZeroWordsReadBackAndFoldedOnesUnfold)
{
    // (word, °C): genuine sub-zero temperatures down to −273.2 °C, then folded words of
    // temperatures above 3276.7 °C.
    const std::vector<std::pair<std::int16_t, float>> cases = {
        {-10, -1.0f},
        {-50, -5.0f},
        {-2732, -273.2f},
        {BitmapWriter::txiWord(4000.0), 4000.0f},
        {-2733, 3550.0f},
        {-32768, 6553.5f},
        {32767, 3276.7f},
    };
    // Words from −1 down to −2732 are genuine temperatures down to −273.2 °C. A word below −2732,
    // such as −2733, is read as a folded temperature (here 3550.0 °C), and txiWord(4000.0) reads
    // back as 4000 °C.
    for (const auto &[word, celsius] : cases)
        EXPECT_FLOAT_EQ(TxiRange::temperatureOfWord(word), celsius) << word;

    const TxiRange freezer = TxiRange::fromWords(BitmapWriter::txiWord(-30.0), BitmapWriter::txiWord(-5.0));
    EXPECT_FLOAT_EQ(freezer.low, -30.0f);
    EXPECT_FLOAT_EQ(freezer.high, -5.0f);
}

TEST(CalibrationTrailerTest, WorkedExample)
{
    // The writer's arguments come out as pixel1 = 50 at 0 °C and pixel2 = 200 at 100 °C, so the
    // slope is 100 / 150 °C per index. Index 0 then gives 0 − 50 × 2/3 ≈ −33.33, index 255 gives
    // 100 + 55 × 2/3 ≈ 136.67, and index 125 gives 50.
    const auto calibration = CalibrationTrailer::parse(BitmapWriter::calibrationTrailer(200, 50, 3732, 2732));
    ASSERT_TRUE(calibration);
    EXPECT_EQ(calibration->pixel1, 50);
    EXPECT_EQ(calibration->pixel2, 200);
    EXPECT_FLOAT_EQ(calibration->temp1, 0.0f);
    EXPECT_FLOAT_EQ(calibration->temp2, 100.0f);
    EXPECT_NEAR(calibration->tempAt0, -33.33f, 0.005f);
    EXPECT_NEAR(calibration->tempAt255, 136.67f, 0.005f);
    EXPECT_FLOAT_EQ(calibration->temperatureOfIndex(50), 0.0f);
    EXPECT_FLOAT_EQ(calibration->temperatureOfIndex(200), 100.0f);
    EXPECT_FLOAT_EQ(calibration->temperatureOfIndex(125), 50.0f);
}

TEST(CalibrationTrailerTest, TrailerMustFitAndHoldTwoPoints)
{
    // Two points with the same pixel value give no slope and are refused, as is a trailer of only
    // 17 bytes.
    EXPECT_FALSE(CalibrationTrailer::parse(BitmapWriter::calibrationTrailer(50, 50, 3732, 2732)));
    EXPECT_FALSE(CalibrationTrailer::parse(QByteArray(17, '\1')));
    // (trailer length, file length, fits)
    const std::vector<std::tuple<qint64, qint64, bool>> cases = {
        {18, 32, true}, {18, 31, false}, {17, 1000, false}, {0, 1000, false}, {-5, 1000, false}, {986, 1000, true},
        {987, 1000, false},
    };
    // The cases bound a fitting length to 18 ≤ length ≤ fileLength − 14. So 18 fits a 32-byte file
    // but not a 31-byte one, and 986 fits a 1000-byte file while 987 does not.
    for (const auto &[length, fileLength, fits] : cases)
        EXPECT_EQ(CalibrationTrailer::trailerLengthFits(length, fileLength), fits) << length << " " << fileLength;
}

TEST_F(BitmapKindsTest, CalibratedBitmapReadsItsTrailerFromTheEnd)
{
    // This trailer is longer than the 18 bytes it needs, and its words are still found by counting
    // its 30 bytes back from the end of the file.
    QByteArray trailer = BitmapWriter::calibrationTrailer(200, 50, 3732, 2732, 30); // 12 bytes after the words
    const QString path = write(QStringLiteral("cal.BMP"), calibrated(trailer, 30));
    const BitmapKindResult result = BitmapKinds::readFile(path, false);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.bitmap.kind, BitmapKindData::Kind::Calibrated);
    ASSERT_TRUE(result.bitmap.calibration);
    EXPECT_NEAR(result.bitmap.calibration->tempAt255, 136.67f, 0.005f);
}

TEST_F(BitmapKindsTest, BrokenCalibrationMakesAPlainBitmap)
{
    const QByteArray good = BitmapWriter::calibrationTrailer(200, 50, 3732, 2732);
    // Each broken trailer still leaves the file a readable plain bitmap with no calibration, never
    // a failed open.
    const std::vector<std::pair<QString, BitmapFileSpec>> cases = {
        {QStringLiteral("short length"), calibrated(good, 17)},
        {QStringLiteral("negative length"), calibrated(good, -18)},
        {QStringLiteral("longer than the file"), calibrated(good, 32000)},
        {QStringLiteral("one pixel value"), calibrated(BitmapWriter::calibrationTrailer(80, 80, 3732, 2732), 18)},
    };
    for (const auto &[what, layout] : cases) {
        const BitmapKindResult result = BitmapKinds::readFile(write(QStringLiteral("plain.bmp"), layout), false);
        ASSERT_TRUE(result.ok) << what.toStdString();
        EXPECT_EQ(result.bitmap.kind, BitmapKindData::Kind::Plain) << what.toStdString();
        EXPECT_FALSE(result.bitmap.calibration) << what.toStdString();
    }
}

TEST_F(BitmapKindsTest, TxiPathReadsTheRangeWords)
{
    BitmapFileSpec layout;
    layout.reserved1 = -200;
    layout.reserved2 = 1500;
    const BitmapKindResult result = BitmapKinds::readFile(write(QStringLiteral("a.TXI"), layout), true);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.bitmap.kind, BitmapKindData::Kind::Txi);
    EXPECT_FLOAT_EQ(result.bitmap.txiRange.low, -20.0f);
    EXPECT_FLOAT_EQ(result.bitmap.txiRange.high, 150.0f);

    // The same words in a .BMP are a plain bitmap.
    const BitmapKindResult bmp = BitmapKinds::readFile(write(QStringLiteral("a.bmp"), layout), false);
    ASSERT_TRUE(bmp.ok);
    EXPECT_EQ(bmp.bitmap.kind, BitmapKindData::Kind::Plain);
}

TEST_F(BitmapKindsTest, TxiMarkedAsCalibratedReadsItsTrailerAndKeepsItsRangeWords)
{
    const BitmapFileSpec layout = calibrated(BitmapWriter::calibrationTrailer(200, 50, 3732, 2732), 18);
    const BitmapKindResult result = BitmapKinds::readFile(write(QStringLiteral("mm.TXI"), layout), true);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.bitmap.kind, BitmapKindData::Kind::Txi);
    ASSERT_TRUE(result.bitmap.calibration);
    EXPECT_NEAR(result.bitmap.calibration->tempAt255, 136.67f, 0.005f);
    // The first reserved word doubles as the TXI low word, so a calibrated TXI reports
    // CalibratedMark / 10 as its low end alongside its trailer.
    EXPECT_FLOAT_EQ(result.bitmap.txiRange.low, BitmapFileHeader::CalibratedMark / 10.0f);
}

TEST_F(BitmapKindsTest, FileWithoutBitmapSignatureIsRefused)
{
    const QString path = dir.filePath(QStringLiteral("fake.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with XM instead of the bitmap signature, and below it a missing file is
    // refused as well.
    file.write("XM\0\0\0\0\0\0\0\0\0\0\0\0 and more", 24);
    file.close();
    const BitmapKindResult result = BitmapKinds::readFile(path, false);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(BitmapKinds::readFile(dir.filePath(QStringLiteral("none.bmp")), false).ok);
}

namespace {

// The file of layout with its info header's width and height replaced, cut to length bytes.
QByteArray withClaimedSize(const BitmapFileSpec &layout, qint32 width, qint32 height, qsizetype length)
{
    QByteArray bytes = BitmapWriter::buildFile(layout);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    return bytes.left(length);
}

} // namespace

// A bitmap whose pixel rows do not all lie in the file is a failed open with a message:
// no picture is built from partial data, and nothing is allocated for the claimed size.
TEST_F(BitmapKindsTest, FileShorterThanItsHeaderSaysIsRefused)
{
    BitmapFileSpec txi;
    txi.reserved1 = BitmapWriter::txiWord(-20);
    txi.reserved2 = BitmapWriter::txiWord(150);
    const QByteArray whole = BitmapWriter::buildFile(txi);
    const QByteArray calibratedWhole =
        BitmapWriter::buildFile(calibrated(BitmapWriter::calibrationTrailer(10, 200, 2732, 3732), 18));
    struct Case {
        const char *what;
        QByteArray bytes;
        bool isTxi;
    };
    const Case cases[] = {
        {"1,200-byte TXI claiming 5700 x 5700", withClaimedSize(txi, 5700, 5700, 1200), true},
        {"TXI missing its last row", whole.left(whole.size() - 64), true},
        {"bitmap missing one byte", whole.left(whole.size() - 1), false},
        {"calibrated bitmap cut inside its rows", calibratedWhole.left(1078 + 100), false},
        {"bitmap claiming a width of 0", withClaimedSize(txi, 0, 48, whole.size()), false},
        {"bitmap cut inside its info header", whole.left(30), false},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.isTxi ? QStringLiteral("short.txi") : QStringLiteral("short.bmp"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const bool isTxi = c.isTxi;
        // Each read runs inside a memory-bounded child, so a reader that allocated for the claimed
        // 5700 × 5700 picture would fail the case instead of just returning an error.
        const auto outcome = MemoryBoundedChild::run(
            [&path, isTxi] {
                const BitmapKindResult result = BitmapKinds::readFile(path, isTxi);
                return !result.ok && !result.error.isEmpty();
            },
            100);
        // Outcome::True means the lambda ran to its end and returned true, that is, the read
        // failed and gave a message.
        EXPECT_EQ(outcome, MemoryBoundedChild::Outcome::True) << c.what;
    }
    // The whole files still open.
    EXPECT_TRUE(BitmapKinds::readFile(write(QStringLiteral("whole.txi"), txi), true).ok);
}

TEST(OwnPalette, OnlyGreyPalettesRunningLightToDarkAreInverted)
{
    const quint32 white = 0xFFFFFF;
    const quint32 black = 0x000000;
    const quint32 yellow = 0x00FFFF; // red and green
    const quint32 red = 0x0000FF;
    // (entry 0, entry 255, inverted)
    const std::vector<std::tuple<quint32, quint32, bool>> cases = {
        {white, black, true}, {black, white, false}, {0x808080, 0x808080, false}, {0xC0C0C0, 0x404040, true},
        {yellow, black, false}, {white, red, false},
    };
    // Only a pair of greys with entry 0 brighter than entry 255 counts as inverted. Equal greys,
    // and a coloured entry at either end, do not.
    for (const auto &[entry0, entry255, inverted] : cases)
        EXPECT_EQ(BitmapKinds::isOwnPaletteInverted(entry0, entry255), inverted) << std::hex << entry0 << " " << entry255;
}

} // namespace
