/*
 * Opens TXI, BMP, TIF and JPG files through OpenKindFixture and checks how each becomes rows of
 * palette indices, with or without temperatures. TXI files take their temperature range from the
 * bitmap header's two reserved words. Bitmaps that carry the calibrated mark and a trailer take
 * their range from the trailer and are mapped through the range-mode toggle. A white-first grey
 * palette is shown with its indices flipped, and plain pictures keep their own indices on a 0 …
 * 255 scale.
 */
#include "imaging/imagefiles/BitmapFileHeader.h"

#include "OpenKindFixture.h"

#include "tools/imagewriters/BitmapWriter.h"

#include "platform/PictureBuffer.h"

namespace {

class PictureImageLoaderTest : public OpenKindFixture
{
protected:
    // Forces every bitmap to 4 by 2 with fixed indices, first row 0, 128, 255, 50, and keeps the
    // caller's reserved words, palette and trailer.
    QString writeBitmap(const QString &name, BitmapFileSpec layout)
    {
        layout.width = 4;
        layout.height = 2;
        layout.indices = {0, 128, 255, 50, 200, 125, 10, 20};
        const QString path = dir.filePath(name);
        EXPECT_TRUE(BitmapWriter::writeFile(path, layout));
        return path;
    }

    // Saves a picture in the given format whose first row begins 10, 20, 30, 40, so the loader
    // reads it back from disk.
    QString writePicture(const QString &name, int format)
    {
        PictureBuffer picture;
        picture.CreateImage(8, 4, 2, 0);
        const std::array<qint32, 4> row{10, 20, 30, 40};
        picture.WriteRow(0, row);
        picture.SetFileFormat(format);
        picture.SetFileName(dir.filePath(name));
        EXPECT_TRUE(picture.SaveFile());
        return dir.filePath(name);
    }
};

TEST_F(PictureImageLoaderTest, TxiOpensWithItsRangeAndTemperatures)
{
    state.gTempUnit = QStringLiteral("F");
    BitmapFileSpec layout;
    // The reserved words read as tenths of a degree: -200 and 1500 give -20 … 150, so index 0 is
    // -20, 255 is 150, and 128 is -20 + 128/255 × 170 ≈ 65.33.
    layout.reserved1 = -200;
    layout.reserved2 = 1500;
    const OpenOutcome outcome = open(writeBitmap(QStringLiteral("a.TXI"), layout));
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    EXPECT_EQ(state.image.gImageType, CurrentImage::Txi);
    EXPECT_TRUE(state.image.gRadiometric);
    EXPECT_FLOAT_EQ(temp(0, 0), -20.0f);
    EXPECT_FLOAT_EQ(temp(2, 0), 150.0f);
    EXPECT_NEAR(temp(1, 0), 65.33f, 0.005f);
    // In Fahrenheit, 150 shows as 302.0 and -20 as -4.0.
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("302.0 "));
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("-4.0  "));
    EXPECT_EQ(state.image.gRows[0], (RowBuffer{0, 128, 255, 50}));
    // A TXI opens over its own range and is not mapped through the range-mode toggle.
    EXPECT_FALSE(mappedThroughToggle());
    EXPECT_TRUE(view.slider);
}

TEST_F(PictureImageLoaderTest, TxiMarkedAsCalibratedShowsTheRangeModeButton)
{
    BitmapFileSpec plain;
    // Ordinary range words give no range-mode button.
    plain.reserved1 = 100;
    plain.reserved2 = 400;
    ASSERT_TRUE(open(writeBitmap(QStringLiteral("plain.TXI"), plain)).opened);
    EXPECT_EQ(view.rangeModeButton, false);

    BitmapFileSpec marked;
    // With the calibrated mark and a trailer the button appears, yet index 0 reads as the mark
    // divided by ten.
    marked.reserved1 = BitmapFileHeader::CalibratedMark;
    marked.reserved2 = 18;
    marked.trailer = BitmapWriter::calibrationTrailer(200, 50, 3732, 2732);
    const OpenOutcome outcome = open(writeBitmap(QStringLiteral("mm.TXI"), marked));
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    EXPECT_EQ(view.rangeModeButton, true);
    EXPECT_EQ(state.image.gImageType, CurrentImage::Txi);
    EXPECT_TRUE(state.image.gRadiometric);
    EXPECT_FALSE(mappedThroughToggle()); // its temperatures still come from its range words
    EXPECT_FLOAT_EQ(temp(0, 0), BitmapFileHeader::CalibratedMark / 10.0f);
}

TEST_F(PictureImageLoaderTest, SubZeroTxiReadsBackRight)
{
    BitmapFileSpec layout;
    // Below-zero range words round-trip: -30 and -5 come back as the shown range, and index 255
    // reads -5.
    layout.reserved1 = BitmapWriter::txiWord(-30.0);
    layout.reserved2 = BitmapWriter::txiWord(-5.0);
    ASSERT_TRUE(open(writeBitmap(QStringLiteral("freezer.txi"), layout)).opened);
    EXPECT_FLOAT_EQ(state.ranges.gViewLow, -30.0f);
    EXPECT_FLOAT_EQ(state.ranges.gViewHigh, -5.0f);
    EXPECT_FLOAT_EQ(temp(2, 0), -5.0f);
}

TEST_F(PictureImageLoaderTest, CalibratedBitmapOpensOverItsStoredRange)
{
    BitmapFileSpec layout;
    // A bitmap with the mark and an accepted trailer spans about -33.33 … 136.67, 170 degrees over
    // 255 steps, so index 50 reads -33.33 + 50 × 2/3 = 0.
    layout.reserved1 = BitmapFileHeader::CalibratedMark;
    layout.trailer = BitmapWriter::calibrationTrailer(200, 50, 3732, 2732);
    layout.reserved2 = 18;
    const OpenOutcome outcome = open(writeBitmap(QStringLiteral("cal.bmp"), layout));
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    EXPECT_EQ(state.image.gImageType, CurrentImage::Bmp);
    EXPECT_TRUE(state.image.gRadiometric);
    EXPECT_NEAR(state.ranges.gViewLow, -33.33f, 0.005f);
    EXPECT_NEAR(state.ranges.gViewHigh, 136.67f, 0.005f);
    EXPECT_NEAR(state.ranges.gDataMin, -33.33f, 0.005f); // index 0 is in the picture
    EXPECT_NEAR(state.ranges.gDataMax, 136.67f, 0.005f);
    EXPECT_FLOAT_EQ(temp(3, 0), 0.0f); // index 50
    EXPECT_TRUE(mappedThroughToggle());
    EXPECT_EQ(view.rangeModeButton, true);
}

TEST_F(PictureImageLoaderTest, BrokenTrailerOpensAPlainBitmap)
{
    BitmapFileSpec layout;
    layout.reserved1 = BitmapFileHeader::CalibratedMark;
    // This trailer is not accepted, so the mark is ignored and the file opens as a plain,
    // non-radiometric bitmap with a 0 … 255 scale.
    layout.trailer = BitmapWriter::calibrationTrailer(80, 80, 3732, 2732);
    layout.reserved2 = 18;
    ASSERT_TRUE(open(writeBitmap(QStringLiteral("cal.bmp"), layout)).opened);
    EXPECT_FALSE(state.image.gRadiometric);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("255"));
}

TEST_F(PictureImageLoaderTest, WhiteFirstGreyPaletteIsShownInverted)
{
    BitmapFileSpec layout;
    // A grey ramp running from white to black is shown inverted: each index i is stored as 255 −
    // i, so 0, 128, 255, 50 become 255, 127, 0, 205.
    layout.palette = BitmapWriter::invertedGreyRamp();
    ASSERT_TRUE(open(writeBitmap(QStringLiteral("negative.bmp"), layout)).opened);
    EXPECT_TRUE(state.gPaletteInverted);
    EXPECT_EQ(state.image.gRows[0], (RowBuffer{255, 127, 0, 205}));
    EXPECT_EQ(view.picbuf1.Pixel(0, 0), 255u);

    BitmapFileSpec coloured;
    // With index 0 set to a colour and index 255 to black, the palette is no white-first grey
    // ramp, so the indices are kept.
    coloured.palette[0] = 0x00FFFF;
    coloured.palette[255] = 0;
    ASSERT_TRUE(open(writeBitmap(QStringLiteral("coloured.bmp"), coloured)).opened);
    EXPECT_FALSE(state.gPaletteInverted);
    EXPECT_EQ(state.image.gRows[0], (RowBuffer{0, 128, 255, 50}));
}

TEST_F(PictureImageLoaderTest, PlainPicturesShowTheirOwnIndices)
{
    // Each case gives the file, the image type it must open as, and the first index to expect; -1
    // skips that check.
    const std::vector<std::tuple<QString, int, int>> cases = {
        {writeBitmap(QStringLiteral("plain.bmp"), {}), 0, -1},
        {writePicture(QStringLiteral("picture.tif"), PictureBuffer::TiffFormat), 1, 10},
        {writePicture(QStringLiteral("picture.jpg"), PictureBuffer::JpegFormat), 2, -1},
    };
    // Every plain picture opens without temperatures on a 0 … 255 scale, with no range-mode button
    // and an empty range text in status panel 5.
    for (const auto &[path, type, firstIndex] : cases) {
        const OpenOutcome outcome = open(path);
        ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
        EXPECT_EQ(state.image.gImageType, type);
        EXPECT_FALSE(state.image.gRadiometric);
        EXPECT_EQ(state.gScaleTopText, QStringLiteral("255"));
        EXPECT_EQ(state.gScaleBottomText, QStringLiteral("0"));
        EXPECT_EQ(view.rangeModeButton, false);
        EXPECT_TRUE(view.statusPanelText(5).isEmpty());
        EXPECT_EQ(state.image.gRows.size(), 2u);
        if (firstIndex >= 0) {
            EXPECT_EQ(state.image.gRows[0][0], firstIndex);
        }
    }
}

} // namespace
