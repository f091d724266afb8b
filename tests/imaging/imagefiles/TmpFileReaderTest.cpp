/*
 * Tests the reader of the two TMP image kinds by building files with the writer tools and reading
 * them back, from memory through readBytes or from a temporary folder through readFile. The length
 * of the bytes decides the kind: under 100000 bytes a file reads as the small kind with 207 rows,
 * and from 100000 on as the large kind with 223 rows. A large file must then also be long enough,
 * or it is refused with an error text. Temperatures come out as a row-major array, read through
 * the at helper.
 */
#include "imaging/imagefiles/Tmp2617FileReader.h"
#include "imaging/imagefiles/TmpFileReader.h"

#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/imagewriters/TmpWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The temperatures are stored row by row, so the index is y × width + x; it is computed in
// std::size_t rather than int.
float at(const TmpImageData &image, int x, int y)
{
    return image.temps[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
}

// Reads bytes from memory, passing a fixed file name along with them.
TmpReadResult read(const QByteArray &bytes)
{
    return TmpFileReader::readBytes(bytes, QStringLiteral("test.tmp"));
}

TEST(TmpFileReader, LengthChoosesTheKind)
{
    // 99999 is the last length of the small kind and 100000 the first of the large.
    EXPECT_TRUE(Tmp2617FileReader::isSmallKind(99999));
    EXPECT_FALSE(Tmp2617FileReader::isSmallKind(100000));

    Tmp2617FileSpec small;
    small.length = 99999;
    const TmpReadResult smallResult = read(Tmp2617Writer::buildFile(small));
    ASSERT_TRUE(smallResult.ok) << smallResult.error.toStdString();
    EXPECT_TRUE(smallResult.image.isSmallKind);
    EXPECT_EQ(smallResult.image.height, 207);

    // 100000 bytes is the large kind, and too short for one: refused, not misread.
    small.length = 100000;
    // The same small layout stretched to 100000 bytes is judged large, and the refusal's message
    // names 115200.
    const TmpReadResult largeResult = read(Tmp2617Writer::buildFile(small));
    EXPECT_FALSE(largeResult.ok);
    EXPECT_TRUE(largeResult.error.contains(QStringLiteral("115200")));

    TmpFileSpec large;
    // 100000 + 115200 = 215200 bytes is long enough to read as the large kind.
    large.length = 100000 + 115200;
    const TmpReadResult longLarge = read(TmpWriter::buildFile(large));
    ASSERT_TRUE(longLarge.ok);
    EXPECT_FALSE(longLarge.image.isSmallKind);
    EXPECT_EQ(longLarge.image.height, 223);
}

TEST(TmpFileReader, LargeKindWorkedExample)
{
    // Each temperature is level + raw × sens: 20 + 200 × 0.05 = 30, 20 + 400 × 0.05 = 40, and 20 +
    // 0 × 0.05 = 20.
    TmpFileSpec layout; // level 20, sens 0.05, shown 25 ± 4 × 2.5
    layout.lowerLimit = -20.0;
    layout.upperLimit = 100.0;
    for (auto &raw : layout.raw)
        raw = 200; // 30.0 °C
    layout.rawAt(0, 0) = 400; // 40.0: no border, counts
    layout.rawAt(3, 222) = 0; // 20.0: bottom row counts
    // Raw 2000 and -2000 would give 120 and -80 in column 255; dataMax 40 and dataMin 20 below
    // show that column is left out.
    layout.rawAt(255, 10) = 2000; // the unused column: never read
    layout.rawAt(255, 11) = -2000;
    layout.comment = QStringLiteral("Roof");
    layout.memo = QStringLiteral("east side");
    const TmpReadResult result = read(TmpWriter::buildFile(layout));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const TmpImageData &image = result.image;
    // The layout has a column 255, but the image is only 255 wide, so the last stored column is
    // dropped.
    EXPECT_EQ(image.width, 255);
    EXPECT_EQ(image.temps.size(), 255u * 223u);
    // 0.05 has no exact 16.16 code: the file holds 3277 / 65536.
    EXPECT_NEAR(at(image, 100, 100), 30.0f, 0.001f);
    EXPECT_NEAR(at(image, 254, 10), 30.0f, 0.001f);
    // 400 × 3277 / 65536 is about 20.0012, so the maximum sits just above 40 and needs the wider
    // tolerance.
    EXPECT_NEAR(image.dataMax, 40.0f, 0.002f);
    // Raw 0 gives the level alone, so the minimum is exact despite the inexact sens.
    EXPECT_FLOAT_EQ(image.dataMin, 20.0f);
    // 25 ± 4 × 2.5 gives 15 … 35.
    EXPECT_FLOAT_EQ(image.viewLow, 15.0f);
    EXPECT_FLOAT_EQ(image.viewHigh, 35.0f);
    EXPECT_FLOAT_EQ(image.camRangeLow, -20.0f);
    EXPECT_FLOAT_EQ(image.camRangeHigh, 100.0f);
    // Emissivity, date and time are never set in the layout; they come from the writer's defaults.
    EXPECT_FLOAT_EQ(image.emissivity, 0.95f);
    EXPECT_EQ(image.date, QStringLiteral("3/05/2007"));
    EXPECT_EQ(image.time, QStringLiteral("1:45:09 PM"));
    EXPECT_EQ(image.comment, QStringLiteral("Roof"));
    EXPECT_EQ(image.memo, QStringLiteral("east side"));
}

// A default large file has 223 rows, so the callback runs 223 times, starting at 0 and ending at
// 100.
TEST(TmpFileReader, ProgressRunsFromZeroToHundredOncePerRow)
{
    std::vector<double> percents;
    const TmpReadResult result = TmpFileReader::readBytes(TmpWriter::buildFile({}), QStringLiteral("t.tmp"),
                                                          [&](double p) { percents.push_back(p); });
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(percents.size(), 223u);
    EXPECT_EQ(percents.front(), 0.0);
    EXPECT_EQ(percents.back(), 100.0);
}

TEST(TmpFileReader, ShortOrMissingFilesAreRefused)
{
    TmpFileSpec layout;
    layout.length = TmpWriter::CompleteLength - 1;
    // One byte short of a complete large file is refused.
    EXPECT_FALSE(read(TmpWriter::buildFile(layout)).ok);

    Tmp2617FileSpec small;
    small.length = Tmp2617FileReader::MinimumLength - 1;
    const TmpReadResult shortSmall = read(Tmp2617Writer::buildFile(small));
    EXPECT_FALSE(shortSmall.ok);
    EXPECT_FALSE(shortSmall.error.isEmpty());
    // Empty bytes are refused too.
    EXPECT_FALSE(read(QByteArray()).ok);

    // The fresh temporary folder makes sure none.tmp does not exist.
    QTemporaryDir dir;
    const TmpReadResult missing = TmpFileReader::readFile(dir.filePath(QStringLiteral("none.tmp")));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(TmpFileReader, ReadsFilesFromDisk)
{
    QTemporaryDir dir;
    const QString largePath = dir.filePath(QStringLiteral("large.TMP"));
    const QString smallPath = dir.filePath(QStringLiteral("small.tmp"));
    // The upper-case .TMP name is read just like the lower-case one.
    ASSERT_TRUE(TmpWriter::writeFile(largePath, {}));
    ASSERT_TRUE(Tmp2617Writer::writeFile(smallPath, {}));
    const TmpReadResult large = TmpFileReader::readFile(largePath);
    const TmpReadResult small = TmpFileReader::readFile(smallPath);
    ASSERT_TRUE(large.ok && small.ok);
    EXPECT_FALSE(large.image.isSmallKind);
    EXPECT_TRUE(small.image.isSmallKind);
}

} // namespace
