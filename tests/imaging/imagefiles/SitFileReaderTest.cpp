/*
 * Tests the SIT reader on files that SitWriter builds from SitFileContents, passed either as bytes
 * through readBytes or from disk through readFile. The checks cover each pixel's temperature and
 * place, and the extremes, which count only pixels inside a border and within the calibration
 * limits. They also cover the shown range, header values and texts, date and time forms, and the
 * failures on short, overlong, missing or directory paths. readFile and readWithoutTemperatures
 * fill a Workspace that several tests reuse across reads, binding each returned result by
 * reference. The last tests check that a read without temperatures matches a full read and that a
 * failed read clears the pixel block.
 */
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitTemperatures.h"

#include "tools/sitwriter/SitWriter.h"
#include "tests/main/CaseName.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Names every byte read "test.sit", the name the failure tests look for in the error text.
SitReadResult read(const SitFileContents &sit)
{
    return SitFileReader::readBytes(SitWriter::buildFile(sit), QStringLiteral("test.sit"));
}

// An image with exact calibration: level 0, sens 1/64, so every temperature of the
// tests is a whole number of counts.
SitFileContents exactImage(double wall = 20.0)
{
    SitFileContents sit;
    sit.level = 0.0;
    // With sens 1/64 = 0.015625, 100 °C is 6400 counts and 100.015625 is 6401, so the limit cases
    // below are exactly one count apart.
    sit.sens = 1.0 / 64.0;
    sit.lowerLimit = -10.0;
    sit.upperLimit = 100.0;
    sit.fill(wall);
    return sit;
}

float at(const SitImageData &image, int x, int y)
{
    // Row-major: with 320 columns, (319, 239) is index 239 × 320 + 319 = 76799, the last of 76800.
    // The index is not checked, so callers confirm the size first.
    return image.temps[std::size_t(y) * SitImageData::Width + std::size_t(x)];
}

TEST(SitTemperatures, RawCountsAreSignedAndCalibrated)
{
    // High byte first, two's complement: 0x03E8 is 1000, and 0xFC18 is 64536 − 65536 = −1000.
    EXPECT_EQ(SitTemperatures::rawValue(0x03, 0xE8), 1000);
    EXPECT_EQ(SitTemperatures::rawValue(0xFC, 0x18), -1000);
    EXPECT_EQ(SitTemperatures::rawValue(0x80, 0x00), -32768);
    EXPECT_EQ(SitTemperatures::rawValue(0x7F, 0xFF), 32767);
    // temperature is level + sens × count: 20 + 0.01 × 1000 = 30 and 20 + 0.01 × −1000 = 10.
    EXPECT_EQ(SitTemperatures::temperature(20.0f, 0.01f, 1000), 30.0f);
    EXPECT_EQ(SitTemperatures::temperature(20.0f, 0.01f, -1000), 10.0f);
}

TEST(SitFileReader, ReadsEveryPixelAtItsPlace)
{
    SitFileContents sit = exactImage();
    // Four corners with distinct values, so a swapped, flipped or transposed layout lands a value
    // at the wrong corner.
    sit.setTemperature(0, 0, 1.0);
    sit.setTemperature(319, 0, 2.0);
    sit.setTemperature(0, 239, 3.0);
    sit.setTemperature(319, 239, -4.5);
    const SitReadResult result = read(sit);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.image.temps.size(), 320u * 240u);
    EXPECT_EQ(at(result.image, 0, 0), 1.0f);
    EXPECT_EQ(at(result.image, 319, 0), 2.0f);
    EXPECT_EQ(at(result.image, 0, 239), 3.0f);
    EXPECT_EQ(at(result.image, 319, 239), -4.5f);
    EXPECT_EQ(at(result.image, 160, 120), 20.0f);
}

// One pixel at (x, y) set to t over a 20 °C wall, and the dataMin and dataMax the read must
// report.
struct ExtremeCase
{
    const char *what;
    int x, y;
    double t;
    float expectedMin, expectedMax;
};

class SitExtremes : public testing::TestWithParam<ExtremeCase>
{
};

// Wall at 20 °C, limits −10 … 100 °C; one pixel set to t.
TEST_P(SitExtremes, OnlyPixelsInsideTheBorderAndTheLimitsCount)
{
    const ExtremeCase c = GetParam();
    SitFileContents sit = exactImage();
    sit.setTemperature(c.x, c.y, c.t);
    const SitReadResult result = read(sit);
    ASSERT_TRUE(result.ok);
    // The pixel always keeps its exact temperature, even when it is left out of the extremes.
    EXPECT_EQ(at(result.image, c.x, c.y), float(c.t)) << c.what;
    EXPECT_EQ(result.image.dataMin, c.expectedMin) << c.what;
    EXPECT_EQ(result.image.dataMax, c.expectedMax) << c.what;
}

// In these cases columns 0, 2 and 317 and row 239 do not count, while columns 3 and 316 and row
// 236 do. The limits count inclusively: exactly 100 or −10 is taken, but one count beyond (1/64
// °C) is not.
INSTANTIATE_TEST_SUITE_P(
    BorderAndLimits, SitExtremes,
    testing::Values(ExtremeCase{"hot pixel in column 0", 0, 100, 90.0, 20.0f, 20.0f},
                    ExtremeCase{"hot pixel in row 239", 100, 239, 90.0, 20.0f, 20.0f},
                    ExtremeCase{"hot pixel in column 2", 2, 100, 90.0, 20.0f, 20.0f},
                    ExtremeCase{"hot pixel in column 3", 3, 100, 90.0, 20.0f, 90.0f},
                    ExtremeCase{"hot pixel in column 316", 316, 100, 90.0, 20.0f, 90.0f},
                    ExtremeCase{"hot pixel in column 317", 317, 100, 90.0, 20.0f, 20.0f},
                    ExtremeCase{"hot pixel in row 236", 100, 236, 90.0, 20.0f, 90.0f},
                    ExtremeCase{"pixel exactly at the upper limit", 100, 100, 100.0, 20.0f, 100.0f},
                    ExtremeCase{"pixel just above the upper limit", 100, 100, 100.015625, 20.0f, 20.0f},
                    ExtremeCase{"pixel exactly at the lower limit", 100, 100, -10.0, -10.0f, 20.0f},
                    ExtremeCase{"pixel just below the lower limit", 100, 100, -10.015625, 20.0f, 20.0f},
                    // Below the lower limit it is no candidate for the maximum either.
                    ExtremeCase{"cold pixel below the lower limit", 100, 100, -50.0, 20.0f, 20.0f}),
                         [](const testing::TestParamInfo<ExtremeCase> &info) { return CaseName::of(info.param.what); });

// A 150 °C wall lies above the 100 °C upper limit, so no pixel qualifies and the extremes stay at
// 999 and −999, min above max.
TEST(SitFileReader, AllPixelsOutsideTheLimitsKeepTheStartValues)
{
    SitFileContents sit = exactImage(150.0);
    const SitReadResult result = read(sit);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.image.dataMin, 999.0f);
    EXPECT_EQ(result.image.dataMax, -999.0f);
}

TEST(SitFileReader, DefaultShownRangeIsFourSpansAroundTheLevel)
{
    SitFileContents sit = exactImage();
    sit.dispLevel = 30.0;
    sit.dispSpan = 2.5;
    const SitReadResult result = read(sit);
    // dispLevel ± 4 × dispSpan: 30 − 4 × 2.5 = 20 and 30 + 10 = 40.
    EXPECT_EQ(result.image.viewLow, 20.0f);
    EXPECT_EQ(result.image.viewHigh, 40.0f);
}

TEST(SitFileReader, HeaderValuesAndTexts)
{
    SitFileContents sit = exactImage();
    sit.emis100 = 95;
    sit.lowerLimit = -40.0;
    sit.upperLimit = 120.0;
    sit.comment = QStringLiteral("Feed pipe");
    sit.memo = QStringLiteral("M1");
    const SitReadResult result = read(sit);
    // 95 / 100 has no exact float, hence the near comparison.
    EXPECT_FLOAT_EQ(result.image.emissivity, 0.95f);
    EXPECT_EQ(result.image.lowerLimit, -40.0f);
    EXPECT_EQ(result.image.upperLimit, 120.0f);
    EXPECT_EQ(result.image.comment, QStringLiteral("Feed pipe"));
    EXPECT_EQ(result.image.memo, QStringLiteral("M1"));
    EXPECT_EQ(result.image.fileLength, 156160);
}

struct DateTimeCase
{
    const char *date, *time, *shownDate, *shownTime;
};

class SitDateTime : public testing::TestWithParam<DateTimeCase>
{
};

TEST_P(SitDateTime, ShownForms)
{
    const DateTimeCase c = GetParam();
    SitFileContents sit = exactImage();
    sit.date = c.date;
    sit.time = c.time;
    const SitReadResult result = read(sit);
    EXPECT_EQ(result.image.date, QString::fromLatin1(c.shownDate));
    EXPECT_EQ(result.image.time, QString::fromLatin1(c.shownTime));
}

// Dates are read as YYMMDD: "070305" gives 3/05/2007, with the month unpadded and the day padded,
// while "991231" falls in 1999 and "290101" in 2029. Times HHMMSS become 12-hour forms: 000001 is
// 12:00:01 AM and 120000 is 12:00:00 PM.
INSTANTIATE_TEST_SUITE_P(CameraTexts, SitDateTime,
                         testing::Values(DateTimeCase{"070305", "134509", "3/05/2007", "1:45:09 PM"},
                                         DateTimeCase{"991231", "080000", "12/31/1999", "8:00:00 AM"},
                                         DateTimeCase{"290101", "000001", "1/01/2029", "12:00:01 AM"},
                                         DateTimeCase{"240612", "120000", "6/12/2024", "12:00:00 PM"}),
                         [](const testing::TestParamInfo<DateTimeCase> &info) {
                             return CaseName::join(info.param.date, info.param.time);
                         });

TEST(SitFileReader, ShortFilesFailWithAReason)
{
    // Lengths from empty up to one byte below MinimumLength all fail, and each error names the
    // file. Exactly MinimumLength is then read.
    for (qint64 length : {qint64(0), qint64(1023), qint64(1024), SitFileReader::MinimumLength - 1}) {
        SitFileContents sit = exactImage();
        sit.length = length;
        const SitReadResult result = read(sit);
        EXPECT_FALSE(result.ok) << length;
        EXPECT_TRUE(result.error.contains(QStringLiteral("test.sit"))) << result.error.toStdString();
    }
    SitFileContents sit = exactImage();
    sit.length = SitFileReader::MinimumLength;
    EXPECT_TRUE(read(sit).ok);
}

// A file far longer than any camera image (here one of holes, taking no disk) is refused
// before any memory is asked for it.
TEST(SitFileReader, AFileLongerThanAnyImageFailsWithAReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.sit"));
    ASSERT_TRUE(SitWriter::writeFile(path, exactImage()));
    QFile file(path);
    // Grows the file to one byte past the limit.
    ASSERT_TRUE(file.resize(ImageFileRewrite::MaximumLength + 1));
    SitFileReader::Workspace workspace;
    const SitReadResult &result = SitFileReader::readFile(path, workspace);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
    // The message names the file's length and the limit.
    EXPECT_TRUE(result.error.contains(QStringLiteral("%1 bytes, more than the limit of %2 bytes")
                                          .arg(ImageFileRewrite::MaximumLength + 1)
                                          .arg(ImageFileRewrite::MaximumLength)))
        << result.error.toStdString();
    // The buffer never grew to the file's size, so the refusal came before the file's bytes were
    // taken.
    EXPECT_LT(workspace.file.capacity(), ImageFileRewrite::MaximumLength);
}

TEST(SitFileReader, MissingFileFailsWithAReasonAndIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent.sit"));
    const SitReadResult result = SitFileReader::readFile(path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(path));
    // A failed open must leave no empty file behind.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SitFileReader, ReadsFromDiskAndNotesAReadOnlyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Wall.Sit"));
    ASSERT_TRUE(SitWriter::writeFile(path, exactImage(25.0)));
    SitReadResult result = SitFileReader::readFile(path);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.image.readOnly);
    EXPECT_EQ(at(result.image, 10, 10), 25.0f);

    // Only read permissions remain, and the next read must report readOnly while still succeeding.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    result = SitFileReader::readFile(path);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.image.readOnly);
}

// Everything a read takes from the file but the temperatures.
void expectSameRecord(const SitImageData &a, const SitImageData &b)
{
    // Raw header bytes plus every field derived from them, so a field decoded differently by the
    // two reads shows up.
    EXPECT_EQ(a.header.bytes, b.header.bytes);
    EXPECT_EQ(a.fileLength, b.fileLength);
    EXPECT_EQ(a.readOnly, b.readOnly);
    EXPECT_TRUE(a.file == b.file);
    EXPECT_EQ(a.lowerLimit, b.lowerLimit);
    EXPECT_EQ(a.upperLimit, b.upperLimit);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.sens, b.sens);
    EXPECT_EQ(a.dispLevel, b.dispLevel);
    EXPECT_EQ(a.dispSpan, b.dispSpan);
    EXPECT_EQ(a.emissivity, b.emissivity);
    EXPECT_EQ(a.viewLow, b.viewLow);
    EXPECT_EQ(a.viewHigh, b.viewHigh);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.comment, b.comment);
    EXPECT_EQ(a.memo, b.memo);
    EXPECT_EQ(a.formatVersion, b.formatVersion);
    EXPECT_EQ(a.attachmentCode, b.attachmentCode);
    EXPECT_EQ(a.hasEmbeddedSound, b.hasEmbeddedSound);
    EXPECT_EQ(a.visiblePosition, b.visiblePosition);
    EXPECT_EQ(a.soundSource, b.soundSource);
    EXPECT_EQ(a.appendedSoundPosition, b.appendedSoundPosition);
    EXPECT_EQ(a.separateSoundName, b.separateSoundName);
}

// A read that leaves the pixel block as it is takes all else as a full read does, gives the
// pixel block's own bytes and the same mark of the file read; the temperatures and their
// extremes stay unread, also after a full read through the same workspace.
TEST(SitFileReader, AReadWithoutTemperaturesTakesAllElse)
{
    QTemporaryDir dir;
    SitFileContents noted = exactImage(31.0);
    noted.comment = QStringLiteral("Feed pipe");
    noted.memo = QStringLiteral("M1");
    noted.soundPos = "00156161";
    noted.soundKind = "WAV";
    SitFileContents separate = exactImage(-5.0);
    separate.soundPos = "NOTE0001";
    separate.soundKind = "SND";
    separate.date = "991231";
    SitFileContents version4 = exactImage();
    version4.attachmentCode = 2;
    version4.length = 156170;
    const struct
    {
        const char *name;
        SitFileContents contents;
        bool readOnly;
    } cases[] = {{"comment, memo and an appended note", noted, false},
                 {"a separate note, read-only", separate, true},
                 {"an attachment code", version4, false}};
    SitFileReader::Workspace full, without;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first 12 characters keep the three names apart: "comment, mem", "a separate n" and
        // "an attachmen".
        const QString path = dir.filePath(QString::fromLatin1(c.name).left(12) + QStringLiteral(".sit"));
        ASSERT_TRUE(SitWriter::writeFile(path, c.contents));
        // Set before either read, so both workspaces see the same permissions.
        if (c.readOnly)
            QFile::setPermissions(path, QFileDevice::ReadOwner);
        ASSERT_TRUE(SitFileReader::readFile(path, without).ok); // temperatures left behind, if kept
        // A separate workspace gives the full read that serves as the reference.
        const SitReadResult &expected = SitFileReader::readFile(path, full);
        // Runs in the workspace that has just done a full read, so temperatures left from it must
        // not appear in this result.
        const SitReadResult &got = SitFileReader::readWithoutTemperatures(path, without);
        ASSERT_TRUE(expected.ok && got.ok) << got.error.toStdString();
        expectSameRecord(got.image, expected.image);
        EXPECT_TRUE(got.image.temps.empty());
        EXPECT_EQ(got.image.dataMin, 999.0f);
        EXPECT_EQ(got.image.dataMax, -999.0f);
        // The pixel block is the built file's own bytes from PixelBlockOffset, PixelBlockSize
        // long.
        EXPECT_EQ(SitFileReader::pixelBlock(without).toByteArray(),
                  SitWriter::buildFile(c.contents).mid(SitFileReader::PixelBlockOffset, SitFileReader::PixelBlockSize));
        // Both workspaces must mark the same opened file.
        EXPECT_TRUE(SitFileReader::openedFile(without) == SitFileReader::openedFile(full));
    }
}

TEST(SitFileReader, AFailedReadWithoutTemperaturesGivesNoPixelBlock)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.sit"));
    ASSERT_TRUE(SitWriter::writeFile(good, exactImage()));
    SitFileContents cut = exactImage();
    cut.length = SitFileReader::MinimumLength - 1;
    const QString shortFile = dir.filePath(QStringLiteral("short.sit"));
    ASSERT_TRUE(SitWriter::writeFile(shortFile, cut));
    SitFileReader::Workspace workspace;
    // A short file, a missing file and a directory. Each follows a good read that fills the pixel
    // block, so each failure must empty what the previous read left.
    for (const QString &path : {shortFile, dir.filePath(QStringLiteral("gone.sit")), dir.path()}) {
        ASSERT_TRUE(SitFileReader::readWithoutTemperatures(good, workspace).ok);
        ASSERT_EQ(SitFileReader::pixelBlock(workspace).size(), SitFileReader::PixelBlockSize);
        const SitReadResult &result = SitFileReader::readWithoutTemperatures(path, workspace);
        EXPECT_FALSE(result.ok) << path.toStdString();
        EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
        EXPECT_TRUE(SitFileReader::pixelBlock(workspace).isEmpty()) << path.toStdString();
    }
}

TEST(SitFileReader, ReportsProgressOncePerRow)
{
    int calls = 0, last = 0;
    // Called once per row with the rows done so far and the total of 240, so the last call reports
    // 240 of 240.
    SitFileReader::readBytes(SitWriter::buildFile(exactImage()), QStringLiteral("p.sit"), [&](int done, int rows) {
        ++calls;
        last = done;
        EXPECT_EQ(rows, 240);
    });
    EXPECT_EQ(calls, 240);
    EXPECT_EQ(last, 240);
}

} // namespace
