/*
 * Exercises PictureBuffer through gtest: making and clearing pictures, index and colour rows, the
 * palette, depth changes, whole-scale block drawing, stretched copies between buffers, frame,
 * polyline and text drawing, painting through a QPainter, and the clipboard. Known pictures come
 * from the PictureTestPictures helpers (fillIndexed, fillColumns, indexAt, columnColour,
 * distinctPalette), and forEveryVectorWidth repeats a check once for each vector form the
 * processor offers. Each parametrised suite pairs a case struct with a PrintTo and a name
 * generator, so a failing case reports readably. Change notices are counted with a QSignalSpy on
 * PictureChanged.
 */
#include "platform/PictureBuffer.h"

#include "PictureTestPictures.h"
#include "tests/platform/VectorWidths.h"
#include "tests/main/CaseName.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace PictureTestPictures;

namespace {

// Reads row y into a vector as wide as the picture, so the whole row is returned; the result of
// ReadRow is not checked here.
std::vector<qint32> readRow(const PictureBuffer &picture, int y)
{
    // Prefilled with -1 so any entry ReadRow leaves alone shows up as -1; an empty picture gives
    // an empty vector.
    std::vector<qint32> row(std::size_t(picture.ImageWidth()), -1);
    picture.ReadRow(y, row);
    return row;
}

} // namespace

// --- Creating pictures ---------------------------------------------------------------

struct CreateCase
{
    // Passed unchanged to CreateImage.
    int bits, width, height;
    quint32 fill;
    // What CreateImage is expected to return for these arguments.
    bool created;
    quint32 expectedPixel; // stored value at (0, 0) when created
};

// Lets gtest print a case by its arguments in failure messages rather than as raw bytes.
void PrintTo(const CreateCase &c, std::ostream *os)
{
    *os << c.bits << " bits " << c.width << "x" << c.height << " fill " << c.fill;
}

class PictureBufferCreate : public ::testing::TestWithParam<CreateCase>
{
};

TEST_P(PictureBufferCreate, MakesAPictureOfThatSizeFilledOrRefusesAndKeepsThePrevious)
{
    const CreateCase c = GetParam();
    PictureBuffer picture;
    // A known 3x2 8-bit picture filled with 7 is made first, so a refused CreateImage can be
    // checked against it.
    ASSERT_TRUE(picture.CreateImage(8, 3, 2, 7));
    EXPECT_EQ(picture.CreateImage(c.bits, c.width, c.height, c.fill), c.created);
    if (c.created) {
        EXPECT_EQ(picture.BitDepth(), c.bits);
        EXPECT_EQ(picture.ImageWidth(), c.width);
        EXPECT_EQ(picture.ImageHeight(), c.height);
        EXPECT_EQ(picture.Pixel(0, 0), c.expectedPixel);
        // The opposite corner is checked as well, so the fill must cover the whole new extent.
        EXPECT_EQ(picture.Pixel(c.width - 1, c.height - 1), c.expectedPixel);
    } else {
        // A refusal must leave the earlier picture's depth, size and pixels exactly as they were.
        EXPECT_EQ(picture.BitDepth(), 8);
        EXPECT_EQ(picture.ImageWidth(), 3);
        EXPECT_EQ(picture.ImageHeight(), 2);
        EXPECT_EQ(picture.Pixel(2, 1), 7u);
    }
}

// The refused cases are a 16-bit depth, a zero width, a negative height and a width of 32768; a
// refused case's expected pixel is never read.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureBufferCreate,
    ::testing::Values(CreateCase{8, 320, 240, 0, true, 0}, CreateCase{8, 1, 1, 200, true, 200},
                      // A colour given to an 8-bit picture takes the nearest entry of its grey palette.
                      CreateCase{8, 4, 4, 0xFFFFFF, true, 255},
                      CreateCase{24, 640, 480, 0xFFFFFF, true, 0xFFFFFF}, CreateCase{24, 2, 2, 0x0000C0, true, 0x0000C0},
                      CreateCase{16, 4, 4, 0, false, 0}, CreateCase{8, 0, 4, 0, false, 0},
                      CreateCase{24, 4, -1, 0, false, 0}, CreateCase{8, 32768, 1, 0, false, 0}),
                         [](const testing::TestParamInfo<CreateCase> &info) {
                             const auto &c = info.param;
                             // Each case has a different combination of bits, width and height,
                             // which gtest needs because parameter names must be unique.
                             return CaseName::of(QStringLiteral("%1 bits %2x%3").arg(c.bits).arg(c.width).arg(c.height));
                         });

TEST(PictureBuffer, ClearImageReleasesThePicture)
{
    PictureBuffer picture;
    fillIndexed(picture, 4, 3);
    picture.ClearImage();
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(picture.ImageWidth(), 0);
    EXPECT_EQ(picture.BitDepth(), 0);
    // Pixel returns an optional, and after ClearImage it holds no value even at (0, 0).
    EXPECT_FALSE(picture.Pixel(0, 0).has_value());
}

TEST(PictureBuffer, ReportsEveryChangeOfThePicture)
{
    PictureBuffer picture;
    // The spy is attached before CreateImage, so the creation counts too; each of the four calls
    // must raise exactly one change.
    QSignalSpy changes(&picture, &PictureBuffer::PictureChanged);
    picture.CreateImage(8, 2, 2, 0);
    picture.WriteRow(0, std::vector<qint32>{1, 2});
    picture.SetPaletteEntry(3, 0xFF);
    picture.ConvertDepth(24);
    EXPECT_EQ(changes.count(), 4);
}

// --- Rows ----------------------------------------------------------------------------

TEST(PictureBufferRows, IndexRowsRoundTrip)
{
    PictureBuffer picture;
    // fillIndexed stores indexAt(x, y) at each pixel, so every read value can be predicted.
    fillIndexed(picture, 7, 5);
    for (int y = 0; y < 5; ++y) {
        const std::vector<qint32> row = readRow(picture, y);
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(row[std::size_t(x)], indexAt(x, y)) << x << "," << y;
    }
}

TEST(PictureBufferRows, ValuesOutsideAnIndexAreClampedAndShortRowsWriteOnlyWhatTheyHold)
{
    PictureBuffer picture;
    // A 4x1 picture filled with 9: writing {-5, 300} clamps to 0 and 255 and leaves columns 2 and
    // 3 at 9.
    picture.CreateImage(8, 4, 1, 9);
    ASSERT_TRUE(picture.WriteRow(0, std::vector<qint32>{-5, 300}));
    EXPECT_EQ(readRow(picture, 0), (std::vector<qint32>{0, 255, 9, 9}));

    // A row vector longer than the picture gets only its first four entries; the last two keep
    // their -1.
    std::vector<qint32> longer(6, -1);
    ASSERT_TRUE(picture.ReadRow(0, longer));
    EXPECT_EQ(longer, (std::vector<qint32>{0, 255, 9, 9, -1, -1}));
}

TEST(PictureBufferRows, RowsOutsideThePictureAreRefused)
{
    PictureBuffer picture;
    std::vector<qint32> row(4, 1);
    // An empty buffer has no rows, so even row 0 is refused.
    EXPECT_FALSE(picture.WriteRow(0, row));
    picture.CreateImage(8, 4, 2, 0);
    // Row -1 and row 2, which equals the height, lie outside a two-row picture for both writing
    // and reading.
    EXPECT_FALSE(picture.WriteRow(-1, row));
    EXPECT_FALSE(picture.WriteRow(2, row));
    EXPECT_FALSE(picture.ReadRow(2, row));
}

// Several rows at once are written as WriteRow writes each, up to the picture's last row, and
// announced as one change.
TEST(PictureBufferRows, RowsWrittenTogetherAreOneChange)
{
    PictureBuffer picture;
    picture.CreateImage(8, 3, 4, 9);
    QSignalSpy changes(&picture, &PictureBuffer::PictureChanged);
    // Starting at row 1 of four, only three rows fit, so the fourth source row {8, 8, 8} is
    // dropped; the short second row is clamped and keeps column 2 at 9.
    const std::vector<std::vector<qint32>> rows{{1, 2, 3}, {-4, 300}, {7, 7, 7}, {8, 8, 8}};
    ASSERT_TRUE(picture.WriteRows(1, rows));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(readRow(picture, 0), (std::vector<qint32>{9, 9, 9}));
    EXPECT_EQ(readRow(picture, 1), (std::vector<qint32>{1, 2, 3}));
    EXPECT_EQ(readRow(picture, 2), (std::vector<qint32>{0, 255, 9}));
    EXPECT_EQ(readRow(picture, 3), (std::vector<qint32>{7, 7, 7}));

    // Starting at row 4 (the height) or -1 is refused and raises no change, so the count stays at
    // one.
    EXPECT_FALSE(picture.WriteRows(4, rows));
    EXPECT_FALSE(picture.WriteRows(-1, rows));
    EXPECT_EQ(changes.count(), 1);
}

TEST(PictureBufferRows, RowsOfA24BitPictureAreColourValues)
{
    PictureBuffer picture;
    fillColumns(picture, 3, 2);
    EXPECT_EQ(readRow(picture, 1),
              (std::vector<qint32>{qint32(columnColour(0)), qint32(columnColour(1)), qint32(columnColour(2))}));
    // The stored colour of column 1 shows in the QImage as red 10, green 199, blue 3.
    EXPECT_EQ(qRed(picture.PictureObject().pixel(1, 0)), 10);
    EXPECT_EQ(qGreen(picture.PictureObject().pixel(1, 0)), 199);
    EXPECT_EQ(qBlue(picture.PictureObject().pixel(1, 0)), 3);
}

// --- Palette -------------------------------------------------------------------------

TEST(PictureBufferPalette, EntriesRoundTripWithRedInTheLowestByte)
{
    PictureBuffer picture;
    fillIndexed(picture, 2, 2);
    const auto palette = distinctPalette();
    // fillIndexed gives the picture distinctPalette, so every one of the PaletteSize entries reads
    // back.
    for (int i = 0; i < PictureBuffer::PaletteSize; ++i)
        EXPECT_EQ(picture.GetPaletteEntry(i), palette[std::size_t(i)]) << i;

    ASSERT_TRUE(picture.SetPaletteEntry(3, 0x0000C0));
    EXPECT_EQ(picture.GetPaletteEntry(3), 0x0000C0u);
    // Stored 0x0000C0 appears in the QImage colour table as red 192, which is why red is the
    // lowest byte of a stored value.
    const QRgb shown = picture.PictureObject().colorTable().at(3);
    EXPECT_EQ(qRed(shown), 192);
    EXPECT_EQ(qGreen(shown), 0);
    EXPECT_EQ(qBlue(shown), 0);
}

TEST(PictureBufferPalette, EntriesOutsideThePaletteAreRefused)
{
    PictureBuffer picture;
    // Indices 256 and -1 are refused even on an empty buffer, and reading entry 256 gives 0.
    EXPECT_FALSE(picture.SetPaletteEntry(256, 1));
    EXPECT_FALSE(picture.SetPaletteEntry(-1, 1));
    EXPECT_EQ(picture.GetPaletteEntry(256), 0u);
}

TEST(PictureBufferPalette, ANewPictureKeepsTheBuffersPaletteAndPixelsShowThroughIt)
{
    PictureBuffer picture;
    // The palette is set on the empty buffer and must survive the later CreateImage.
    picture.CreatePalette(distinctPalette());
    picture.CreateImage(8, 2, 2, 5);
    EXPECT_EQ(picture.GetPaletteEntry(5), distinctPalette()[5]);
    EXPECT_EQ(picture.PixelColour(1, 1), distinctPalette()[5]);
}

// --- Depth ---------------------------------------------------------------------------

TEST(PictureBufferDepth, ConvertDepthKeepsEveryColour)
{
    PictureBuffer picture;
    fillIndexed(picture, 6, 4);
    // Each index is replaced by its palette colour; a 16-bit target depth is refused afterwards.
    ASSERT_TRUE(picture.ConvertDepth(24));
    EXPECT_EQ(picture.BitDepth(), 24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(picture.Pixel(x, y), distinctPalette()[std::size_t(indexAt(x, y))]);
    EXPECT_FALSE(picture.ConvertDepth(16));
}

TEST(PictureBufferDepth, ReduceDepthTurnsColoursIntoGreyLevelIndices)
{
    PictureBuffer picture;
    picture.CreateImage(24, 3, 1, 0);
    // Worked example: 0x808080 has all three bytes at 128, so it becomes index 128, whose grey
    // palette entry is 0x808080 again.
    picture.WriteRow(0, std::vector<qint32>{0x000000, 0xFFFFFF, 0x808080});
    ASSERT_TRUE(picture.ReduceDepth());
    EXPECT_EQ(picture.BitDepth(), 8);
    EXPECT_EQ(readRow(picture, 0), (std::vector<qint32>{0, 255, 128}));
    EXPECT_EQ(picture.GetPaletteEntry(0), 0u);
    EXPECT_EQ(picture.GetPaletteEntry(255), 0xFFFFFFu);
    EXPECT_EQ(picture.GetPaletteEntry(128), 0x808080u);
}

// Every pixel and every byte of it as Qt's own conversion gives them, for widths around the
// vector forms' steps, whichever forms the processor lends; the memory given is used again.
TEST(PictureBufferDepth, TrueColourCopyIsQtsConversionInTheMemoryGiven)
{
    forEveryVectorWidth([] {
        for (const int width : {1, 7, 63, 64, 65, 129, 320}) {
            PictureBuffer picture;
            fillIndexed(picture, width, 5);
            // Entry 3 is changed after filling, so the copy must follow the current palette.
            picture.SetPaletteEntry(3, 0xFFFFFFu);
            QImage copy(width, 5, QImage::Format_RGB32);
            // The copy's memory address is kept, so the check below shows TrueColourCopy wrote
            // into this buffer rather than allocating a new one.
            const uchar *memory = copy.constBits();
            picture.TrueColourCopy(copy);
            EXPECT_EQ(copy.constBits(), memory) << width;
            const QImage expected = picture.PictureObject().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(copy.format(), QImage::Format_RGB32);
            ASSERT_EQ(copy.size(), expected.size());
            // memcmp over 4 * width bytes compares every byte of each pixel, the unused top byte
            // of RGB32 included.
            for (int y = 0; y < 5; ++y)
                EXPECT_EQ(std::memcmp(copy.constScanLine(y), expected.constScanLine(y), std::size_t(4 * width)), 0)
                    << width << " wide, row " << y;
        }
    });
    // A true-colour picture, or memory of another size or shared with another picture, is
    // Qt's conversion as it stands.
    PictureBuffer colours;
    // A 24-bit source whose copy must equal its own QImage.
    fillColumns(colours, 9, 2);
    QImage copy;
    colours.TrueColourCopy(copy);
    EXPECT_EQ(copy, colours.PictureObject());
    PictureBuffer indexed;
    fillIndexed(indexed, 9, 2);
    QImage shared(9, 2, QImage::Format_RGB32);
    // holder shares shared's pixel data, so TrueColourCopy must give shared memory of its own,
    // leaving holder's pixels at another address.
    const QImage holder = shared;
    indexed.TrueColourCopy(shared);
    EXPECT_EQ(shared, indexed.PictureObject().convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(holder.constBits(), shared.constBits());
}

// --- Drawing at a whole scale ------------------------------------------------------------

struct BlocksCase
{
    const char *name;
    // Chooses an indexed picture from fillIndexed or a colour picture from fillColumns.
    bool indexed;
    // Whole scale: each picture pixel becomes a factor by factor block.
    int factor;
    QPoint corner; // of the picture in the target
    QRect area;    // written in the target
};

void PrintTo(const BlocksCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureBufferBlocks : public ::testing::TestWithParam<BlocksCase>
{
};

// Pixel for pixel what a painter clipped to the area draws of the picture scaled by the factor
// without smoothing, whatever vector forms the processor lends; nothing outside the area or
// the picture is written.
TEST_P(PictureBufferBlocks, AreWhatAPainterDrawsOfTheScaledPicture)
{
    const BlocksCase &c = GetParam();
    PictureBuffer picture;
    c.indexed ? fillIndexed(picture, 70, 9) : fillColumns(picture, 70, 9);
    // Every target starts in this colour, so any write outside the area or the picture shows as a
    // difference.
    constexpr QRgb untouched = 0xFF123456u;
    // Both 32-bit formats DrawBlocks accepts are checked.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage expected(300, 40, format);
        expected.fill(untouched);
        {
            // The painter lives in its own block so it finishes painting before the image is used;
            // it draws the RGB32 conversion, so an indexed picture goes through its palette.
            QPainter painter(&expected);
            painter.setClipRect(c.area);
            painter.drawImage(QRectF(c.corner, QSizeF(70.0 * c.factor, 9.0 * c.factor)),
                              picture.PictureObject().convertToFormat(QImage::Format_RGB32));
        }
        // The same expected image must come out for each vector width.
        forEveryVectorWidth([&] {
            QImage drawn(300, 40, format);
            drawn.fill(untouched);
            ASSERT_TRUE(picture.DrawBlocks(drawn, c.area, c.corner, c.factor));
            EXPECT_EQ(drawn, expected);
        });
    }
}

// Corners with negative coordinates pan the picture off the top left; fivefold makes the picture
// 350 wide, past the 300-wide target. For last_row_of_blocks_cut, the picture covers rows 4 to 21
// but the area stops after row 20, so the last row of blocks is only one row high. In
// area_beside_the_picture, the doubled picture ends at x 140, before the area at 200, so nothing
// changes yet DrawBlocks still succeeds.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureBufferBlocks,
    ::testing::Values(BlocksCase{"indexed_whole_unscaled", true, 1, {3, 2}, {0, 0, 300, 40}},
                      BlocksCase{"indexed_doubled", true, 2, {1, 4}, {0, 0, 300, 40}},
                      BlocksCase{"indexed_doubled_from_inside_blocks", true, 2, {0, 0}, {3, 5, 97, 11}},
                      BlocksCase{"indexed_doubled_last_row_of_blocks_cut", true, 2, {1, 4}, {1, 4, 139, 17}},
                      BlocksCase{"indexed_tripled_panned_off_the_corner", true, 3, {-7, -4}, {2, 1, 150, 30}},
                      BlocksCase{"indexed_fivefold_past_the_target", true, 5, {-20, -3}, {0, 0, 300, 40}},
                      BlocksCase{"colours_doubled_from_inside_blocks", false, 2, {5, 0}, {6, 1, 85, 9}},
                      BlocksCase{"colours_tripled_panned", false, 3, {-4, -2}, {0, 0, 300, 40}},
                      BlocksCase{"area_beside_the_picture", true, 2, {0, 0}, {200, 0, 50, 40}}),
    [](const ::testing::TestParamInfo<BlocksCase> &info) { return std::string(info.param.name); });

// Only 32-bit targets are drawn into; any other is left as it is.
TEST(PictureBufferBlocksTarget, OfAnotherFormatIsRefused)
{
    PictureBuffer picture;
    fillIndexed(picture, 4, 3);
    QImage target(8, 6, QImage::Format_RGB16);
    target.fill(Qt::white);
    // A deep copy is kept so the comparison shows the target was not touched.
    const QImage before = target.copy();
    EXPECT_FALSE(picture.DrawBlocks(target, target.rect(), {0, 0}, 2));
    EXPECT_EQ(target, before);
}

// --- Copies --------------------------------------------------------------------------

TEST(PictureBufferCopy, WholeIntoWholeIsAnExactCopy)
{
    PictureBuffer source, target;
    fillIndexed(source, 5, 3);
    // The target's 40x40 24-bit picture must be replaced entirely by the source's depth, size and
    // palette.
    target.CreateImage(24, 40, 40, 0xFFFFFF);
    ASSERT_TRUE(target.CopyFrom(false, source, false));
    EXPECT_EQ(target.BitDepth(), 8);
    EXPECT_EQ(target.ImageWidth(), 5);
    EXPECT_EQ(target.ImageHeight(), 3);
    EXPECT_EQ(target.GetPaletteEntry(200), distinctPalette()[200]);
    EXPECT_EQ(readRow(target, 2), readRow(source, 2));
}

TEST(PictureBufferCopy, AnEmptySourceIsRefusedAndTheTargetStays)
{
    PictureBuffer source, target;
    target.CreateImage(24, 2, 2, 0xFFFFFF);
    target.SetRect(0, 0, 2, 2);
    // Refused whether the target's working rectangle is used or not, and the target keeps its size
    // and pixels.
    EXPECT_FALSE(target.CopyFrom(true, source, false));
    EXPECT_FALSE(target.CopyFrom(false, source, false));
    EXPECT_EQ(target.ImageWidth(), 2);
    EXPECT_EQ(target.Pixel(1, 1), 0xFFFFFFu);
}

// A 24-bit source of width 4 whose columns differ, stretched into a white 24-bit target.
struct StretchCase
{
    const char *name;
    int targetWidth;
    QRectF into;          // empty: the whole target
    QRectF from;          // empty: the whole source
    std::vector<int> row; // expected source column at each target column, -1 untouched (white)
};

void PrintTo(const StretchCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureBufferStretch : public ::testing::TestWithParam<StretchCase>
{
};

TEST_P(PictureBufferStretch, GivesTheExpectedColumnsUpToTheEdges)
{
    const StretchCase &c = GetParam();
    PictureBuffer source, target;
    fillColumns(source, 4, 2);
    target.CreateImage(24, c.targetWidth, 2, 0xFFFFFF);
    // A null rectangle in the case means no SetRect, and CopyFrom is told to use the whole picture
    // on that side.
    const bool into = !c.into.isNull();
    const bool from = !c.from.isNull();
    if (into)
        target.SetRect(c.into.x(), c.into.y(), c.into.width(), c.into.height());
    if (from)
        source.SetRect(c.from.x(), c.from.y(), c.from.width(), c.from.height());
    ASSERT_TRUE(target.CopyFrom(into, source, from));
    // Copying into an existing picture stretches into it and keeps the target's size.
    ASSERT_EQ(target.ImageWidth(), c.targetWidth);
    for (int x = 0; x < c.targetWidth; ++x) {
        const quint32 expected = c.row[std::size_t(x)] < 0 ? 0xFFFFFF : columnColour(c.row[std::size_t(x)]);
        EXPECT_EQ(target.Pixel(x, 0), expected) << c.name << " column " << x;
    }
}

// Source column = floor((target centre - left) * source width / rectangle width). Halved: centres
// 0.5 and 1.5 map to 1 and 3. Fractional rectangle 1.5 to 4.5: centre 1.5 is in and gives column
// 0, centre 2.5 gives floor(4/3) = 1, centre 3.5 gives floor(8/3) = 2, and centre 4.5 on the right
// edge is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureBufferStretch,
    ::testing::Values(
        StretchCase{"doubled", 8, {0, 0, 8, 2}, {}, {0, 0, 1, 1, 2, 2, 3, 3}},
        StretchCase{"halved", 2, {0, 0, 2, 2}, {}, {1, 3}},
        StretchCase{"into a rectangle", 6, {1, 0, 4, 2}, {}, {-1, 0, 1, 2, 3, -1}},
        StretchCase{"rectangle into rectangle", 6, {2, 0, 4, 2}, {1, 0, 2, 2}, {-1, -1, 1, 1, 2, 2}},
        StretchCase{"the width less one", 3, {}, {0, 0, 3, 2}, {0, 1, 2}},
        // A pixel belongs to a fractional rectangle when its centre lies inside it.
        StretchCase{"fractional rectangle", 6, {1.5, 0, 3, 2}, {}, {-1, 0, 1, 2, -1, -1}},
        // Parts of a rectangle beyond either picture are neither read nor written.
        StretchCase{"rectangle past the target", 4, {2, 0, 4, 2}, {}, {-1, -1, 0, 1}},
        StretchCase{"rectangle past the source", 4, {}, {2, 0, 4, 2}, {2, 3, -1, -1}}),
    [](const ::testing::TestParamInfo<StretchCase> &info) {
        // gtest parameter names may hold only letters, digits and underscores, so spaces become
        // underscores.
        std::string name = info.param.name;
        for (char &ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

// Stretched into a true-colour picture, an 8-bit source gives what its conversion to true
// colour gives, at every size and fraction of rectangle (a palette bar into its frame).
TEST(PictureBufferCopy, AnEightBitSourceStretchesAsItsTrueColourConversionDoes)
{
    // Each pair is a target rectangle in a 400x320 picture and a source rectangle in the 30x256
    // bar; several have fractional sides, one of them a source width of 15 * 256 / 229.
    const std::pair<QRectF, QRectF> rectangles[] = {
        {{0, 0, 64, 48}, {0, 0, 30, 256}},
        {{325, 6, 15, 227}, {0, 0, 15.0 * 256 / 229, 256}},
        {{1.5, 0.5, 37.25, 100}, {2.5, 3, 20, 80.5}},
        {{10, 10, 3, 300}, {29, 0, 1, 256}},
    };
    PictureBuffer eightBit;
    fillIndexed(eightBit, 30, 256);
    PictureBuffer trueColour;
    // trueColour is the 8-bit bar copied whole and then raised to 24 bits, the reference for each
    // stretch.
    trueColour.CopyFrom(false, eightBit, false);
    ASSERT_TRUE(trueColour.ConvertDepth(24));
    for (const auto &[into, from] : rectangles) {
        PictureBuffer expected, made;
        // Both pairs get the same target picture and rectangles, so the two results can differ
        // only by the source's depth.
        for (auto [target, source] : {std::pair{&expected, &trueColour}, std::pair{&made, &eightBit}}) {
            target->CreateImage(24, 400, 320, 0xFFFFFF);
            target->SetRect(into.x(), into.y(), into.width(), into.height());
            source->SetRect(from.x(), from.y(), from.width(), from.height());
            ASSERT_TRUE(target->CopyFrom(true, *source, true));
        }
        EXPECT_EQ(made.PictureObject(), expected.PictureObject()) << into.x() << "," << into.y();
    }
}

TEST(PictureBufferCopy, AnEightBitSourceBringsItsPalette)
{
    PictureBuffer source, indexed, coloured;
    fillIndexed(source, 4, 4);
    // The target starts with the grey palette, so entry 17 matching distinctPalette shows the
    // source's palette was taken over.
    indexed.CreateImage(8, 8, 8, 0); // grey palette
    indexed.SetRect(0, 0, 8, 8);
    ASSERT_TRUE(indexed.CopyFrom(true, source, false));
    EXPECT_EQ(indexed.GetPaletteEntry(17), distinctPalette()[17]);
    // The 4x4 source is stretched to 8x8, so target pixel (7, 7) takes source pixel (3, 3).
    EXPECT_EQ(indexed.Pixel(7, 7), quint32(indexAt(3, 3)));

    coloured.CreateImage(24, 8, 8, 0xFFFFFF);
    coloured.SetRect(0, 0, 8, 8);
    ASSERT_TRUE(coloured.CopyFrom(true, source, false));
    // In a 24-bit target each index becomes its palette colour.
    EXPECT_EQ(coloured.Pixel(0, 0), distinctPalette()[std::size_t(indexAt(0, 0))]);
    EXPECT_EQ(coloured.Pixel(7, 7), distinctPalette()[std::size_t(indexAt(3, 3))]);
}

TEST(PictureBufferCopy, AnEmptyTargetTakesTheSizeOfTheSourceRectangle)
{
    PictureBuffer source, target;
    fillIndexed(source, 10, 10);
    source.SetRect(2, 3, 4, 5);
    // With no picture of its own, the target takes the 4x5 source rectangle and the 8-bit depth;
    // target (0, 0) is source (2, 3) and target (3, 4) is source (5, 7).
    ASSERT_TRUE(target.CopyFrom(false, source, true));
    EXPECT_EQ(target.ImageWidth(), 4);
    EXPECT_EQ(target.ImageHeight(), 5);
    EXPECT_EQ(target.BitDepth(), 8);
    EXPECT_EQ(target.Pixel(0, 0), quint32(indexAt(2, 3)));
    EXPECT_EQ(target.Pixel(3, 4), quint32(indexAt(5, 7)));
}

TEST(PictureBufferCopy, ABufferCanCopyWithinItself)
{
    PictureBuffer picture;
    fillColumns(picture, 4, 1);
    picture.SetRect(2, 0, 2, 1);
    // The whole 4-wide row is halved into its own columns 2 and 3: centres 0.5 and 1.5 map to
    // columns 1 and 3.
    ASSERT_TRUE(picture.CopyFrom(true, picture, false));
    EXPECT_EQ(picture.Pixel(2, 0), columnColour(1));
    EXPECT_EQ(picture.Pixel(3, 0), columnColour(3));
}

// --- Drawing -------------------------------------------------------------------------

namespace {

int countPixels(const PictureBuffer &picture, quint32 value)
{
    int count = 0;
    for (int y = 0; y < picture.ImageHeight(); ++y)
        for (int x = 0; x < picture.ImageWidth(); ++x)
            count += picture.Pixel(x, y) == value;
    return count;
}

} // namespace

TEST(PictureBufferDrawing, FrameOutlinesTheWorkingRectangleInsideIt)
{
    PictureBuffer picture;
    picture.CreateImage(24, 10, 10, 0xFFFFFF);
    picture.SetRect(2, 1.5, 4, 5); // rows 1 to 5 hold their centres
    ASSERT_TRUE(picture.DrawFrame(0));
    for (int x = 2; x <= 5; ++x) {
        EXPECT_EQ(picture.Pixel(x, 1), 0u) << x;
        EXPECT_EQ(picture.Pixel(x, 5), 0u) << x;
    }
    for (int y = 1; y <= 5; ++y) {
        EXPECT_EQ(picture.Pixel(2, y), 0u) << y;
        EXPECT_EQ(picture.Pixel(5, y), 0u) << y;
    }
    EXPECT_EQ(picture.Pixel(3, 3), 0xFFFFFFu);
    // The outline of a 4x5 rectangle is 2 * 4 + 2 * 5 - 4 = 14 pixels, with nothing inside it.
    EXPECT_EQ(countPixels(picture, 0), 14);
}

TEST(PictureBufferDrawing, FrameReachingPastThePictureDrawsOnlyItsInside)
{
    PictureBuffer picture;
    picture.CreateImage(24, 4, 4, 0xFFFFFF);
    // The rectangle runs from 2 to 7 on a 4x4 picture, so its right and bottom sides fall outside
    // and only parts of the top and left sides are drawn.
    picture.SetRect(2, 2, 5, 5);
    ASSERT_TRUE(picture.DrawFrame(0));
    EXPECT_EQ(countPixels(picture, 0), 3); // (2,2), (3,2), (2,3)
}

TEST(PictureBufferDrawing, PolylineDrawsUpToButNotTheLastPoint)
{
    PictureBuffer picture;
    picture.CreateImage(24, 10, 3, 0xFFFFFF);
    picture.SetForeColor(0);
    const std::vector<qint32> tick{2, 1, 7, 1};
    // Four values give two points (2, 1) and (7, 1); the line covers columns 2 to 6 and stops
    // short of the last point.
    ASSERT_TRUE(picture.DrawPolyline(tick, 2));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(picture.Pixel(x, 1), (x >= 2 && x < 7) ? 0u : 0xFFFFFFu) << x;
    // A single point is refused, and so are three values, which cannot hold two points.
    EXPECT_FALSE(picture.DrawPolyline(tick, 1));
    EXPECT_FALSE(picture.DrawPolyline(std::vector<qint32>{1, 1, 2}, 2));
}

TEST(PictureBufferDrawing, TextIsDrawnInTheForeColourInsideItsLines)
{
    PictureBuffer picture;
    picture.CreateImage(24, 120, 60, 0xFFFFFF);
    // 0x0000FF is red in this buffer's byte order.
    picture.SetForeColor(0x0000FF);
    picture.SetRect(10, 20, 100, 13);
    picture.SetText(QStringLiteral("25.0 "));
    ASSERT_TRUE(picture.DrawText());
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            const quint32 pixel = *picture.Pixel(x, y);
            if (pixel == 0xFFFFFF)
                continue;
            ++inked;
            // Ink may lie in the 14 rows from 20 to 33 and anywhere right of x 10.
            EXPECT_TRUE(x >= 10 && y >= 20 && y < 20 + 14) << x << "," << y;
            // Blending red ink with white keeps red at 255 and lowers only green and blue.
            EXPECT_EQ(pixel & 0xFF, 0xFFu) << "red ink on white keeps the red byte full";
        }
    EXPECT_GT(inked, 10);
    // Some pixels must be pure ink, not only blended ones.
    EXPECT_GT(countPixels(picture, 0x0000FF), 0);
}

TEST(PictureBufferDrawing, CentredTextStandsInTheMiddleAndLinesSplitAtCarriageReturnLineFeed)
{
    auto inkColumns = [](const PictureBuffer &picture, int top, int bottom) {
        int first = picture.ImageWidth(), last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < picture.ImageWidth(); ++x)
                if (picture.Pixel(x, y) != 0xFFFFFFu) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    PictureBuffer picture;
    picture.CreateImage(24, 100, 40, 0xFFFFFF);
    picture.SetRect(0, 0, 100, 40);
    picture.SetTextAlignment(PictureBuffer::AlignCentre);
    // The CR LF pair splits the text into two identical lines, so both must have the same ink
    // columns.
    picture.SetText(QStringLiteral("°C\r\n°C"));
    ASSERT_TRUE(picture.DrawText());
    // Lines are taken to be one font line spacing apart, which splits the rows checked for each
    // line.
    const int lineHeight = QFontMetrics(PictureBuffer::TextFont()).lineSpacing();
    const auto [first, last] = inkColumns(picture, 0, lineHeight);
    // The middle of the first line's ink must lie within 2 pixels of the picture's centre column,
    // 50.
    EXPECT_NEAR((first + last) / 2.0, 50.0, 2.0);
    const auto [secondFirst, secondLast] = inkColumns(picture, lineHeight, 2 * lineHeight);
    EXPECT_EQ(secondFirst, first);
    EXPECT_EQ(secondLast, last);
}

TEST(PictureBufferDrawing, OnAnEightBitPictureInkIsAPaletteIndex)
{
    PictureBuffer picture;
    picture.CreateImage(8, 60, 20, 255);
    picture.SetForeColor(3);
    picture.SetRect(0, 0, 60, 20);
    picture.SetText(QStringLiteral("Pal"));
    ASSERT_TRUE(picture.DrawText());
    EXPECT_GT(countPixels(picture, 3), 5);
    // Every pixel is either index 3 or the 255 background, so text on an 8-bit picture is never
    // blended.
    EXPECT_EQ(countPixels(picture, 3) + countPixels(picture, 255), 60 * 20);
}

TEST(PictureBufferDrawing, DrawPaintsThePictureIntoTheTargetRectangle)
{
    PictureBuffer picture;
    fillColumns(picture, 4, 2);
    // The 4x2 picture is painted into the 8x4 rectangle at (2, 1), each picture pixel becoming
    // 2x2.
    picture.SetTargetLeft(2);
    picture.SetTargetTop(1);
    picture.SetTargetWidth(8);
    picture.SetTargetHeight(4);
    QImage page(12, 6, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        ASSERT_TRUE(picture.Draw(painter));
    }
    EXPECT_EQ(page.pixel(1, 2), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(2, 1), qRgb(0, 200, 0));  // column 0
    // Page column 9 is the last of the doubled column 3, and column 10 lies past the rectangle.
    EXPECT_EQ(page.pixel(9, 4), qRgb(30, 197, 9)); // column 3
    EXPECT_EQ(page.pixel(10, 4), qRgb(255, 255, 255));
}

// --- Clipboard -----------------------------------------------------------------------

TEST(PictureBufferClipboard, PutsTheWholePictureOrTheWorkingRectangle)
{
    PictureBuffer picture;
    fillColumns(picture, 6, 4);
    ASSERT_TRUE(picture.CopyToClipboard(PictureBuffer::ClipboardWholePicture));
    QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(6, 4));

    picture.SetRect(1, 1, 3, 2);
    ASSERT_TRUE(picture.CopyToClipboard(PictureBuffer::ClipboardWorkingRectangle));
    copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(3, 2));
    // The working rectangle starts at column 1, so its first pixel is column 1's colour.
    EXPECT_EQ(copied.pixel(0, 0), qRgb(10, 199, 3)); // column 1

    // An unknown mode such as 5 is refused, and so is copying from an empty buffer.
    EXPECT_FALSE(picture.CopyToClipboard(5));
    PictureBuffer empty;
    EXPECT_FALSE(empty.CopyToClipboard(PictureBuffer::ClipboardWholePicture));
}
