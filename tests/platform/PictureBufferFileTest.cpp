/*
 * Tests PictureBuffer's reading and writing of picture files. BMP output is checked byte by byte
 * against the header, palette and row layout; JPEG and TIFF output is read back through
 * QImageReader; the project's own loader must read back what was saved, and broken, missing or
 * wrongly typed files must fail with an error while the previous picture stays. Further tests
 * cover the accepted format codes, a read-only target, replacing a larger file, refusals without
 * picture, name or folder, and batch writing through SaveOrder::writeTogether, compared with each
 * order written alone. Pictures come from fillIndexed and fillColumns in PictureTestPictures and
 * from fillSmooth here.
 */
#include "platform/PictureBuffer.h"

#include "PictureTestPictures.h"
#include "tests/main/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace PictureTestPictures;

namespace {

// An empty array when the file cannot be opened, which the callers treat as "nothing written".
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// An ASSERT in a void helper returns only from the helper; the test that called it goes on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads two bytes little-endian; each byte is cast to quint8 before widening so a byte of 0x80 or
// more is not sign-extended. Bytes 0x36 0x04 give 0x0436, which is 1078.
quint32 le16(const QByteArray &bytes, int offset)
{
    return quint32(quint8(bytes[offset])) | (quint32(quint8(bytes[offset + 1])) << 8);
}

// Two little-endian halves: the half at offset+2 goes above the one at offset.
quint32 le32(const QByteArray &bytes, int offset)
{
    return le16(bytes, offset) | (le16(bytes, offset + 2) << 16);
}

// Sets name, format and both qualities before SaveFile, so each call saves with exactly the given
// settings; a quality of 0 leaves the choice to the rules the quality cases check.
bool save(PictureBuffer &picture, const QString &path, int format, int jpegQuality = 0, int saveQuality = 0)
{
    picture.SetFileName(path);
    picture.SetFileFormat(format);
    picture.SetJpegQuality(jpegQuality);
    picture.SetSaveQuality(saveQuality);
    return picture.SaveFile();
}

// A picture whose neighbouring pixels differ little, so JPEG keeps it close.
void fillSmooth(PictureBuffer &picture, int width, int height)
{
    // A 24-bit picture of the given size.
    picture.CreateImage(24, width, height, 0);
    std::vector<qint32> row(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[std::size_t(x)] = qint32(quint32(x * 4) | (quint32(y * 4) << 8) | (quint32(128) << 16));
        picture.WriteRow(y, row);
    }
}

// Tests using this fixture share a temporary folder removed when the fixture is destroyed; path
// gives a file name inside it.
class PictureBufferFiles : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

} // namespace

// --- BMP, checked byte by byte against the format ---------------------------------------

struct BmpCase
{
    // Bit depth and size of one BMP case; the sizes are chosen so rows need different amounts of
    // padding.
    int bits, width, height;
};

// Lets gtest print a case as, for instance, "8 bits 5x3" in failure messages.
void PrintTo(const BmpCase &c, std::ostream *os)
{
    *os << c.bits << " bits " << c.width << "x" << c.height;
}

class PictureBufferBmp : public ::testing::TestWithParam<BmpCase>
{
};

TEST_P(PictureBufferBmp, WritesHeaderPaletteAndBottomUpPaddedRows)
{
    const BmpCase c = GetParam();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("picture.bmp"));
    PictureBuffer picture;
    if (c.bits == 8)
        fillIndexed(picture, c.width, c.height);
    else
        fillColumns(picture, c.width, c.height);
    ASSERT_TRUE(save(picture, file, PictureBuffer::BmpFormat));

    const QByteArray bytes = readAll(file);
    // An 8-bit bitmap carries 256 palette entries of 4 bytes each, 1024 bytes; a 24-bit one
    // carries none.
    const int paletteBytes = c.bits == 8 ? 4 * 256 : 0;
    // Rows are rounded up to a multiple of 4 bytes: 5 pixels at 8 bits take 5 bytes, padded to 8;
    // 5 pixels at 24 bits take 15, padded to 16; 4 pixels at 24 bits take 12 exactly.
    const int stride = ((c.width * c.bits / 8) + 3) / 4 * 4;
    // 14 bytes of file header, 40 of info header, the palette and the padded rows: 8 bits at 5x3
    // gives 54 + 1024 + 3 * 8 = 1102.
    ASSERT_EQ(bytes.size(), 14 + 40 + paletteBytes + stride * c.height);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(bytes, 2), quint32(bytes.size()));             // bfSize
    EXPECT_EQ(le32(bytes, 6), 0u);                                // bfReserved1 and 2
    EXPECT_EQ(le32(bytes, 10), quint32(14 + 40 + paletteBytes)); // bfOffBits
    EXPECT_EQ(le32(bytes, 14), 40u);                              // biSize
    EXPECT_EQ(le32(bytes, 18), quint32(c.width));
    EXPECT_EQ(le32(bytes, 22), quint32(c.height)); // positive: rows stored bottom-up
    EXPECT_EQ(le16(bytes, 26), 1u);                // planes
    EXPECT_EQ(le16(bytes, 28), quint32(c.bits));
    EXPECT_EQ(le32(bytes, 30), 0u); // no compression
    if (c.bits == 8) {
        // The field at offset 46 is the count of palette entries used; 0 means all 256 for an
        // 8-bit picture, so both are accepted.
        const quint32 used = le32(bytes, 46);
        EXPECT_TRUE(used == 0 || used == 256) << used;
        for (int i = 0; i < 256; ++i) {
            const quint32 entry = distinctPalette()[std::size_t(i)];
            const int at = 54 + 4 * i;
            // A palette entry is stored blue, green, red; the test palette keeps red in bits 0–7
            // and blue in bits 16–23.
            EXPECT_EQ(quint8(bytes[at]), (entry >> 16) & 0xFF) << "blue of entry " << i;
            EXPECT_EQ(quint8(bytes[at + 1]), (entry >> 8) & 0xFF) << "green of entry " << i;
            EXPECT_EQ(quint8(bytes[at + 2]), entry & 0xFF) << "red of entry " << i;
        }
    }
    // The pixel offset is taken from the file header, already checked above, so the row checks
    // follow where the file itself says its pixels start.
    const int pixels = int(le32(bytes, 10));
    for (int y = 0; y < c.height; ++y) {
        // Rows are stored bottom-up: with 3 rows, row 0 lies two strides after the pixel offset
        // and row 2 right at it.
        const int line = pixels + (c.height - 1 - y) * stride;
        for (int x = 0; x < c.width; ++x) {
            if (c.bits == 8) {
                EXPECT_EQ(quint8(bytes[line + x]), quint32(indexAt(x, y))) << x << "," << y;
            } else {
                const quint32 colour = columnColour(x);
                // A 24-bit pixel is stored blue, green, red, three bytes per pixel with no alpha.
                EXPECT_EQ(quint8(bytes[line + 3 * x]), (colour >> 16) & 0xFF) << x << "," << y;
                EXPECT_EQ(quint8(bytes[line + 3 * x + 1]), (colour >> 8) & 0xFF) << x << "," << y;
                EXPECT_EQ(quint8(bytes[line + 3 * x + 2]), colour & 0xFF) << x << "," << y;
            }
        }
    }
}

// 8x2 needs no padding, 1x1 pads one byte to four, and the 5-wide and 4-wide 24-bit cases pad 15
// bytes to 16 and 12 to none.
INSTANTIATE_TEST_SUITE_P(Cases, PictureBufferBmp,
                         ::testing::Values(BmpCase{8, 5, 3}, BmpCase{8, 8, 2}, BmpCase{8, 1, 1}, BmpCase{24, 5, 2},
                                           BmpCase{24, 4, 3}),
                         [](const testing::TestParamInfo<BmpCase> &info) {
                             const auto &c = info.param;
                             return CaseName::of(QStringLiteral("%1 bits %2x%3").arg(c.bits).arg(c.width).arg(c.height));
                         });

// --- JPEG and TIFF, read back by Qt's own reader ----------------------------------------

TEST_F(PictureBufferFiles, JpegIsReadBackCloseToThePicture)
{
    PictureBuffer picture;
    fillSmooth(picture, 32, 24);
    // Saved as JPEG at quality 95, high enough for the close comparison below.
    ASSERT_TRUE(save(picture, path(QStringLiteral("smooth.jpg")), PictureBuffer::JpegFormat, 95));

    QImageReader reader(path(QStringLiteral("smooth.jpg")));
    // The reader decides the format from the file's contents, so this shows a real JPEG was
    // written whatever the name.
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage read = reader.read();
    ASSERT_EQ(read.size(), QSize(32, 24));
    // Two corners, the middle and the far corner; JPEG loses a little, hence a tolerance of 6 per
    // channel.
    for (const QPoint &point : {QPoint(0, 0), QPoint(31, 0), QPoint(16, 12), QPoint(31, 23)}) {
        const QRgb colour = read.pixel(point);
        EXPECT_NEAR(qRed(colour), point.x() * 4, 6) << point.x() << "," << point.y();
        EXPECT_NEAR(qGreen(colour), point.y() * 4, 6) << point.x() << "," << point.y();
        EXPECT_NEAR(qBlue(colour), 128, 6) << point.x() << "," << point.y();
    }
}

struct QualityCase
{
    // The two qualities handed to save, and the single JPEG quality whose output must be byte for
    // byte the same.
    int jpegQuality, saveQuality, usedQuality;
};

void PrintTo(const QualityCase &c, std::ostream *os)
{
    *os << "JpegQuality " << c.jpegQuality << " SaveQuality " << c.saveQuality;
}

class PictureBufferJpegQuality : public ::testing::TestWithParam<QualityCase>
{
};

// JpegQuality rules; SaveQuality stands in when it is 0; with neither, 95.
TEST_P(PictureBufferJpegQuality, WritesTheSameBytesAsThatQuality)
{
    const QualityCase c = GetParam();
    QTemporaryDir folder;
    PictureBuffer picture;
    fillIndexed(picture, 40, 30);
    ASSERT_TRUE(save(picture, folder.filePath(QStringLiteral("a.jpg")), PictureBuffer::JpegFormat, c.jpegQuality,
                     c.saveQuality));
    // The second file is saved with the expected quality given directly; equal bytes show the
    // first used that quality, which relies on the JPEG encoder being deterministic.
    ASSERT_TRUE(save(picture, folder.filePath(QStringLiteral("b.jpg")), PictureBuffer::JpegFormat, c.usedQuality));
    EXPECT_EQ(readAll(folder.filePath(QStringLiteral("a.jpg"))), readAll(folder.filePath(QStringLiteral("b.jpg"))));
}

// A JPEG quality wins over a save quality, a save quality is used when the JPEG one is 0, and 95
// is used when both are 0.
INSTANTIATE_TEST_SUITE_P(Cases, PictureBufferJpegQuality,
                         ::testing::Values(QualityCase{10, 0, 10}, QualityCase{10, 80, 10}, QualityCase{0, 30, 30},
                                           QualityCase{0, 0, 95}),
                         [](const testing::TestParamInfo<QualityCase> &info) {
                             return CaseName::join("jpeg", info.param.jpegQuality, "save", info.param.saveQuality);
                         });

TEST_F(PictureBufferFiles, HigherJpegQualityKeepsMore)
{
    PictureBuffer picture;
    fillIndexed(picture, 64, 48);
    ASSERT_TRUE(save(picture, path(QStringLiteral("q95.jpg")), PictureBuffer::JpegFormat, 95));
    ASSERT_TRUE(save(picture, path(QStringLiteral("q5.jpg")), PictureBuffer::JpegFormat, 5));
    // A larger file at quality 95 than at quality 5 shows the quality reaches the encoder.
    EXPECT_GT(readAll(path(QStringLiteral("q95.jpg"))).size(), readAll(path(QStringLiteral("q5.jpg"))).size());
}

TEST_F(PictureBufferFiles, EightBitTiffIsReadBackWithItsPaletteAndIndices)
{
    PictureBuffer picture;
    fillIndexed(picture, 9, 4);
    ASSERT_TRUE(save(picture, path(QStringLiteral("picture.tif")), PictureBuffer::TiffFormat));

    QImageReader reader(path(QStringLiteral("picture.tif")));
    EXPECT_EQ(reader.format(), QByteArray("tiff"));
    const QImage read = reader.read();
    // The picture comes back as an indexed picture, so the palette was written, not expanded into
    // colours.
    ASSERT_EQ(read.format(), QImage::Format_Indexed8);
    ASSERT_EQ(read.size(), QSize(9, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(read.pixelIndex(x, y), indexAt(x, y)) << x << "," << y;
    for (int i = 0; i < 256; ++i) {
        const quint32 entry = distinctPalette()[std::size_t(i)];
        // The test palette keeps red in the low byte and blue in the high one, so it is reordered
        // for qRgb.
        EXPECT_EQ(read.color(i), qRgb(int(entry & 0xFF), int((entry >> 8) & 0xFF), int(entry >> 16))) << i;
    }
}

TEST_F(PictureBufferFiles, TwentyFourBitTiffIsReadBackExactly)
{
    PictureBuffer picture;
    fillColumns(picture, 7, 3);
    ASSERT_TRUE(save(picture, path(QStringLiteral("colour.tif")), PictureBuffer::TiffFormat));
    const QImage read = QImageReader(path(QStringLiteral("colour.tif"))).read();
    ASSERT_EQ(read.size(), QSize(7, 3));
    for (int x = 0; x < 7; ++x) {
        const quint32 colour = columnColour(x);
        // Colours change only along x, so row 2 alone shows each column's colour was written
        // exactly.
        EXPECT_EQ(read.pixel(x, 2), qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int(colour >> 16))) << x;
    }
}

// --- Our own loader -------------------------------------------------------------------

struct RoundTripCase
{
    // File name to save and load, format code, and the bit depth the loaded picture must have.
    const char *file;
    int format;
    int bits;
};

void PrintTo(const RoundTripCase &c, std::ostream *os)
{
    *os << c.file;
}

class PictureBufferRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(PictureBufferRoundTrip, LoadsWhatItSavedWithSizeDepthAndPalette)
{
    const RoundTripCase c = GetParam();
    QTemporaryDir folder;
    PictureBuffer written, read;
    if (c.bits == 8)
        fillIndexed(written, 11, 6);
    else
        fillColumns(written, 11, 6);
    ASSERT_TRUE(save(written, folder.filePath(QString::fromLatin1(c.file)), c.format));

    // The reading buffer first holds a 2 by 2 24-bit picture, so the load must replace size and
    // depth rather than keep them.
    read.CreateImage(24, 2, 2, 0);
    read.SetFileName(folder.filePath(QString::fromLatin1(c.file)));
    read.SetFileFormat(c.format);
    ASSERT_TRUE(read.LoadFromFile()) << read.ErrorText().toStdString();
    EXPECT_EQ(read.BitDepth(), c.bits);
    EXPECT_EQ(read.ImageWidth(), 11);
    EXPECT_EQ(read.ImageHeight(), 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(read.PixelColour(x, y), written.PixelColour(x, y)) << x << "," << y;
    // Entry 77 is compared as a sample of the palette that was carried through the file.
    EXPECT_EQ(read.GetPaletteEntry(77), written.GetPaletteEntry(77));
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureBufferRoundTrip,
                         ::testing::Values(RoundTripCase{"indexed.bmp", PictureBuffer::BmpFormat, 8},
                                           RoundTripCase{"colour.bmp", PictureBuffer::BmpFormat, 24},
                                           RoundTripCase{"indexed.tif", PictureBuffer::TiffFormat, 8},
                                           RoundTripCase{"colour.tif", PictureBuffer::TiffFormat, 24}),
                         [](const testing::TestParamInfo<RoundTripCase> &info) {
                             return CaseName::of(info.param.file);
                         });

TEST_F(PictureBufferFiles, AColourJpegLoadsAsTwentyFourBitsAndAGreyOneAsEightBitGreyLevels)
{
    PictureBuffer picture;
    fillSmooth(picture, 16, 16);
    ASSERT_TRUE(save(picture, path(QStringLiteral("colour.jpg")), PictureBuffer::JpegFormat, 95));
    // The same buffer is remade as an 8-bit picture; per the comment, with a grey palette.
    picture.CreateImage(8, 16, 16, 0); // grey palette
    // Row 3 is set to index 200, which the grey check below reads back at (5, 3).
    picture.WriteRow(3, std::vector<qint32>(16, 200));
    // Quality 100 keeps the grey level within the 3 allowed below.
    ASSERT_TRUE(save(picture, path(QStringLiteral("grey.jpg")), PictureBuffer::JpegFormat, 100));

    PictureBuffer read;
    read.SetFileFormat(PictureBuffer::JpegFormat);
    read.SetFileName(path(QStringLiteral("colour.jpg")));
    ASSERT_TRUE(read.LoadFromFile());
    EXPECT_EQ(read.BitDepth(), 24);
    read.SetFileName(path(QStringLiteral("grey.jpg")));
    ASSERT_TRUE(read.LoadFromFile());
    EXPECT_EQ(read.BitDepth(), 8);
    EXPECT_NEAR(double(*read.Pixel(5, 3)), 200.0, 3.0);
    // A grey level of 200 is 0xC8 in each of the three colour bytes.
    EXPECT_EQ(read.GetPaletteEntry(200), 0xC8C8C8u);
}

// --- Failures keep what was there ---------------------------------------------------------

struct BrokenFileCase
{
    const char *name;
    // For "missing" nothing is written, and for "folder" a folder of that name is made instead.
    QByteArray bytes; // written as the file unless it is the missing one
    int format;
};

void PrintTo(const BrokenFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureBufferBrokenFile : public ::testing::TestWithParam<BrokenFileCase>
{
};

TEST_P(PictureBufferBrokenFile, ReportsFailureAndKeepsThePreviousPicture)
{
    const BrokenFileCase &c = GetParam();
    QTemporaryDir folder;
    QString file = folder.filePath(QString::fromLatin1(c.name));
    // The names "folder" and "missing" select their special set-up; every other case writes its
    // bytes under its own name.
    if (QByteArray(c.name) == "folder")
        QDir(folder.path()).mkdir(QStringLiteral("folder"));
    else if (QByteArray(c.name) != "missing")
        writeAll(file, c.bytes);

    PictureBuffer picture;
    // A 4 by 3 indexed picture is loaded first; the checks below show a failed load leaves its
    // depth, size, pixels and palette as they were.
    fillIndexed(picture, 4, 3);
    picture.SetFileFormat(c.format);
    picture.SetFileName(file);
    EXPECT_FALSE(picture.LoadFromFile());
    EXPECT_FALSE(picture.ErrorText().isEmpty());
    EXPECT_EQ(picture.BitDepth(), 8);
    EXPECT_EQ(picture.ImageWidth(), 4);
    EXPECT_EQ(picture.ImageHeight(), 3);
    EXPECT_EQ(picture.Pixel(3, 2), quint32(indexAt(3, 2)));
    EXPECT_EQ(picture.GetPaletteEntry(100), distinctPalette()[100]);
}

namespace {

// "BM" and 52 zero bytes make a 54-byte header: pixels start at 54, the info header is 40 bytes,
// the picture is 8 by 8 with one plane and 24 bits, but no pixel rows follow and the file-size
// field stays 0.
QByteArray bmpHeaderOnly()
{
    QByteArray bytes("BM");
    bytes.append(52, '\0');
    bytes[10] = 54;
    bytes[14] = 40;
    bytes[18] = 8;  // width 8
    bytes[22] = 8;  // height 8
    bytes[26] = 1;  // planes
    bytes[28] = 24; // bits
    return bytes;
}

// A whole 2 by 2 white 24-bit bitmap.
QByteArray tinyBmp()
{
    QByteArray bytes = bmpHeaderOnly();
    // 70 is 54 header bytes plus two rows of 8 bytes: two pixels of 3 bytes each, padded from 6 to
    // 8.
    bytes[2] = 70; // file size
    bytes[18] = 2;
    bytes[22] = 2;
    // One row: two white pixels as six 0xFF bytes, then two bytes of padding.
    bytes.append(QByteArray(6, '\xFF') + QByteArray(2, '\0'));
    bytes.append(QByteArray(6, '\xFF') + QByteArray(2, '\0'));
    return bytes;
}

} // namespace

// Each case is a file that must fail to load: absent, a folder, empty, all one byte, a header
// without pixels, a JPEG start cut short, a TIFF start followed by text, and a good bitmap loaded
// as a JPEG.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureBufferBrokenFile,
    ::testing::Values(BrokenFileCase{"missing", {}, PictureBuffer::BmpFormat},
                      BrokenFileCase{"folder", {}, PictureBuffer::BmpFormat},
                      BrokenFileCase{"empty.bmp", {}, PictureBuffer::BmpFormat},
                      BrokenFileCase{"garbage.bmp", QByteArray(300, '\x5A'), PictureBuffer::BmpFormat},
                      BrokenFileCase{"header_only.bmp", bmpHeaderOnly(), PictureBuffer::BmpFormat},
                      BrokenFileCase{"not_a.jpg", QByteArray("\xFF\xD8\xFF\xE0 broken", 12), PictureBuffer::JpegFormat},
                      BrokenFileCase{"garbage.tif", QByteArray("II*\0garbage", 11), PictureBuffer::TiffFormat},
                      // The format decides the decoder: a bitmap is no JPEG.
                      BrokenFileCase{"bitmap_as.jpg", tinyBmp(), PictureBuffer::JpegFormat}),
    [](const ::testing::TestParamInfo<BrokenFileCase> &info) {
        // Dots are turned into underscores so the file names serve as gtest case names.
        std::string name = info.param.name;
        for (char &ch : name)
            if (ch == '.')
                ch = '_';
        return name;
    });

TEST(PictureBufferFormat, OnlyTheThreeFileFormatCodesAreTaken)
{
    PictureBuffer picture;
    EXPECT_EQ(picture.FileFormat(), PictureBuffer::BmpFormat);
    // Every refused code leaves the format as it was, which the check after the loop shows.
    for (int code : {0, 2, 4, 5, 6, 8, -1})
        EXPECT_FALSE(picture.SetFileFormat(code)) << code;
    EXPECT_EQ(picture.FileFormat(), PictureBuffer::BmpFormat);
    // The three accepted codes each become the current format; the default is BmpFormat.
    for (int code : {1, 3, 7}) {
        EXPECT_TRUE(picture.SetFileFormat(code)) << code;
        EXPECT_EQ(picture.FileFormat(), code);
    }
}

TEST_F(PictureBufferFiles, AReadOnlyFileIsNotOverwrittenEvenByRoot)
{
    const QString file = path(QStringLiteral("kept.bmp"));
    writeAll(file, "the user's file");
    // Read bits only, for owner, group and others; as the test name says, saving must be refused
    // even where root, who is not stopped by these bits, runs the test.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    PictureBuffer picture;
    fillIndexed(picture, 4, 4);
    EXPECT_FALSE(save(picture, file, PictureBuffer::BmpFormat));
    EXPECT_FALSE(picture.ErrorText().isEmpty());
    EXPECT_EQ(readAll(file), QByteArray("the user's file"));
}

TEST_F(PictureBufferFiles, SavingReplacesAnExistingFileWhole)
{
    const QString file = path(QStringLiteral("replaced.bmp"));
    writeAll(file, QByteArray(5000, 'x'));
    PictureBuffer picture;
    fillIndexed(picture, 4, 4);
    ASSERT_TRUE(save(picture, file, PictureBuffer::BmpFormat));
    // 54 header bytes, 1024 of palette and four rows of 4 bytes: 1094, far under the 5000 there
    // before, so no tail of the old file may stay.
    EXPECT_EQ(readAll(file).size(), 14 + 40 + 1024 + 16);
}

TEST_F(PictureBufferFiles, NothingIsWrittenWithoutAPictureANameOrAFolder)
{
    PictureBuffer empty;
    // A buffer with no picture is refused, and no file of that name appears.
    EXPECT_FALSE(save(empty, path(QStringLiteral("none.bmp")), PictureBuffer::BmpFormat));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.bmp"))));

    PictureBuffer picture;
    fillIndexed(picture, 2, 2);
    // An empty file name and a folder that does not exist are both refused.
    EXPECT_FALSE(save(picture, QString(), PictureBuffer::BmpFormat));
    EXPECT_FALSE(save(picture, path(QStringLiteral("no/such/folder.bmp")), PictureBuffer::BmpFormat));
}

TEST_F(PictureBufferFiles, TheFormatCodeDecidesTheDecoder)
{
    const QString file = path(QStringLiteral("tiny.jpg"));
    writeAll(file, tinyBmp());
    PictureBuffer picture;
    picture.SetFileName(file);
    picture.SetFileFormat(PictureBuffer::JpegFormat);
    // The file is a good bitmap named .jpg: the JPEG decoder refuses it, and the BMP decoder then
    // loads it, so the name's ending plays no part.
    EXPECT_FALSE(picture.LoadFromFile());
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    ASSERT_TRUE(picture.LoadFromFile()) << picture.ErrorText().toStdString();
    EXPECT_EQ(picture.ImageWidth(), 2);
    // Both white pixels read as 0xFFFFFF.
    EXPECT_EQ(picture.Pixel(1, 1), 0xFFFFFFu);
}

// Pictures written together are each written, or refused, as each would be alone: the same
// bytes, the same reasons, in their order.
TEST_F(PictureBufferFiles, PicturesWrittenTogetherAreWrittenAsEachAlone)
{
    PictureBuffer colour;
    fillSmooth(colour, 33, 17);
    PictureBuffer indexed;
    fillIndexed(indexed, 5, 3);
    const QString readOnly = path(QStringLiteral("kept.bmp"));
    writeAll(readOnly, "the user's file");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Takes the picture's pending save, then sets the file name and format, and the quality only
    // when one is given.
    const auto order = [](const PictureBuffer &picture, const QString &file, int format, int quality = 0) {
        PictureBuffer::SaveOrder made = picture.PendingSave();
        made.fileName = file;
        made.fileFormat = format;
        if (quality > 0)
            made.quality = quality;
        return made;
    };
    // Seven orders: three that can be written, then one without picture, one without name, one
    // onto the read-only file and one into a missing folder.
    const std::vector<PictureBuffer::SaveOrder> orders{
        order(colour, path(QStringLiteral("colour.bmp")), PictureBuffer::BmpFormat),
        order(colour, path(QStringLiteral("colour.jpg")), PictureBuffer::JpegFormat, 80),
        order(indexed, path(QStringLiteral("indexed.bmp")), PictureBuffer::BmpFormat),
        order(PictureBuffer(), path(QStringLiteral("none.bmp")), PictureBuffer::BmpFormat),
        order(colour, QString(), PictureBuffer::BmpFormat),
        order(colour, readOnly, PictureBuffer::BmpFormat),
        order(colour, path(QStringLiteral("no/such/folder.bmp")), PictureBuffer::BmpFormat),
    };
    // Each alone first, into a folder of its own where it is written at all.
    QTemporaryDir aloneFolder;
    std::vector<QByteArray> aloneBytes;
    std::vector<QString> aloneErrors;
    std::vector<WholeFileWriter::Failure> aloneFailures;
    // Each order is copied, so redirecting its name here leaves the list given to writeTogether
    // unchanged.
    for (PictureBuffer::SaveOrder alone : orders) {
        // Only orders that would create a file in the test folder are sent to a folder of their
        // own, leaving the test folder empty for writeTogether; the failing ones keep their paths
        // so their error texts match.
        const bool inFolder = alone.fileName.startsWith(m_folder.path()) && alone.fileName != readOnly
                              && !alone.fileName.contains(QStringLiteral("no/such"));
        const QString written = alone.fileName;
        if (inFolder)
            alone.fileName = aloneFolder.filePath(QFileInfo(written).fileName());
        QString error;
        WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
        // write gives back the error text and the failure kind of this order alone.
        alone.write(&error, &failure);
        aloneBytes.push_back(inFolder ? readAll(alone.fileName) : QByteArray());
        aloneErrors.push_back(error);
        aloneFailures.push_back(failure);
    }

    // writeTogether returns one outcome per order, in the orders' order, which the size check and
    // the index loop rely on.
    const std::vector<PictureFile::WriteOutcome> outcomes = PictureBuffer::SaveOrder::writeTogether(orders);
    ASSERT_EQ(outcomes.size(), orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(orders[i].fileName.toStdString());
        // An order counts as written exactly when alone it gave no error text.
        EXPECT_EQ(outcomes[i].written, aloneErrors[i].isEmpty());
        EXPECT_EQ(outcomes[i].error, aloneErrors[i]);
        EXPECT_EQ(outcomes[i].failure, aloneFailures[i]);
        if (outcomes[i].written) {
            EXPECT_FALSE(aloneBytes[i].isEmpty());
            EXPECT_EQ(readAll(orders[i].fileName), aloneBytes[i]);
        }
    }
    // Three of the seven orders are written.
    EXPECT_EQ(std::count_if(outcomes.begin(), outcomes.end(), [](const auto &outcome) { return outcome.written; }), 3);
    EXPECT_EQ(readAll(readOnly), QByteArray("the user's file"));
    // The test folder holds only the three new files and the untouched kept.bmp: no file for the
    // empty picture and no partial file left behind.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"colour.bmp", "colour.jpg", "indexed.bmp", "kept.bmp"}));
}
