/*
 * Tests the row pass that turns a loaded picture into rows of palette indices and, for TXI and
 * calibrated bitmaps, into per-pixel temperatures as well. The fixture writes a bitmap, loads it
 * into its PictureBuffer, and reads the bitmap's kind from the same file. The kind and an
 * inverted-palette flag then go to BitmapRowPass::run.
 */
#include "imaging/imagefiles/BitmapRowPass.h"

#include "tools/imagewriters/BitmapWriter.h"

#include "platform/PictureBuffer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BitmapRowPassTest : public ::testing::Test
{
protected:
    // Writes layout, loads it into picture as the open does, and reads its kind.
    BitmapKindData load(const QString &name, const BitmapFileSpec &layout, bool isTxi)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(BitmapWriter::writeFile(path, layout));
        picture.SetFileFormat(PictureBuffer::BmpFormat);
        picture.SetFileName(path);
        EXPECT_TRUE(picture.LoadFromFile()) << picture.ErrorText().toStdString();
        const BitmapKindResult kind = BitmapKinds::readFile(path, isTxi);
        EXPECT_TRUE(kind.ok);
        return kind.bitmap;
    }

    bool ownPaletteInverted() const
    {
        return BitmapKinds::isOwnPaletteInverted(picture.GetPaletteEntry(0), picture.GetPaletteEntry(255));
    }

    static BitmapFileSpec threeByTwo()
    {
        BitmapFileSpec layout;
        layout.width = 3;
        layout.height = 2;
        // The indices include 0 and 255, so each scale's two ends appear among the pixels.
        layout.indices = {0, 128, 255, 50, 200, 125};
        return layout;
    }

    QTemporaryDir dir;
    PictureBuffer picture;
};

TEST_F(BitmapRowPassTest, TxiTemperaturesFromTheStoredIndices)
{
    BitmapFileSpec layout = threeByTwo();
    layout.reserved1 = -200;
    layout.reserved2 = 1500;
    const BitmapKindData kind = load(QStringLiteral("a.TXI"), layout, true);
    ASSERT_FALSE(ownPaletteInverted());
    // Temperatures follow the TXI range, so index 128 lies at −20 + 128 × 170 / 255 ≈ 65.33 °C.
    const BitmapRowPassResult result = BitmapRowPass::run(picture, kind, false);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0], (RowBuffer{0, 128, 255}));
    ASSERT_EQ(result.temps.size(), 6u);
    EXPECT_FLOAT_EQ(result.temps[0], -20.0f);
    EXPECT_NEAR(result.temps[1], 65.33f, 0.005f);
    EXPECT_FLOAT_EQ(result.temps[2], 150.0f);
}

TEST_F(BitmapRowPassTest, InvertedGreyPaletteFlipsRowsButNotTemperatures)
{
    BitmapFileSpec layout = threeByTwo();
    layout.palette = BitmapWriter::invertedGreyRamp();
    layout.reserved1 = -200;
    layout.reserved2 = 1500;
    const BitmapKindData kind = load(QStringLiteral("white-first.txi"), layout, true);
    ASSERT_TRUE(ownPaletteInverted());
    // With the flag set, each index i becomes 255 − i, so row 0 reads 255, 127, 0 and the last
    // pixel's 125 becomes 130, and the flipped values are written back into the picture.
    // Temperatures still come from the indices as stored, so pixel 0 stays at −20 °C.
    const BitmapRowPassResult result = BitmapRowPass::run(picture, kind, true);
    EXPECT_EQ(result.rows[0], (RowBuffer{255, 127, 0}));
    EXPECT_FLOAT_EQ(result.temps[0], -20.0f);
    EXPECT_EQ(picture.Pixel(0, 0), 255u); // written back
    EXPECT_EQ(picture.Pixel(2, 1), 130u);
}

TEST_F(BitmapRowPassTest, ColouredPaletteIsNotTakenForAnInvertedScale)
{
    BitmapFileSpec layout = threeByTwo();
    layout.palette[0] = 0x00FFFF; // yellow first, black last
    layout.palette[255] = 0x000000;
    load(QStringLiteral("coloured.bmp"), layout, false);
    EXPECT_FALSE(ownPaletteInverted());
}

TEST_F(BitmapRowPassTest, CalibratedBitmapGetsTemperaturesAndExtremes)
{
    BitmapFileSpec layout = threeByTwo();
    layout.reserved1 = BitmapFileHeader::CalibratedMark;
    layout.trailer = BitmapWriter::calibrationTrailer(200, 50, 3732, 2732);
    layout.reserved2 = 18;
    const BitmapKindData kind = load(QStringLiteral("cal.bmp"), layout, false);
    ASSERT_EQ(kind.kind, BitmapKindData::Kind::Calibrated);
    const BitmapRowPassResult result = BitmapRowPass::run(picture, kind, false);
    EXPECT_FLOAT_EQ(result.temps[3], 0.0f); // index 50
    EXPECT_FLOAT_EQ(result.temps[4], 100.0f); // index 200
    // The extremes equal the calibration's temperatures at indices 0 and 255, both of which are
    // present in the layout.
    EXPECT_NEAR(result.dataMin, -33.33f, 0.005f);
    EXPECT_NEAR(result.dataMax, 136.67f, 0.005f);
}

TEST_F(BitmapRowPassTest, PictureFilesGiveRowsOnly)
{
    PictureBuffer source;
    // The image is written to and read back from a TIFF file, and row 1 of the result must hold
    // the four values written to row 1 here.
    ASSERT_TRUE(source.CreateImage(8, 4, 2, 0));
    const std::array<qint32, 4> row{10, 20, 30, 40};
    ASSERT_TRUE(source.WriteRow(1, row));
    const QString path = dir.filePath(QStringLiteral("picture.tif"));
    source.SetFileFormat(PictureBuffer::TiffFormat);
    source.SetFileName(path);
    ASSERT_TRUE(source.SaveFile()) << source.ErrorText().toStdString();

    picture.SetFileFormat(PictureBuffer::TiffFormat);
    picture.SetFileName(path);
    ASSERT_TRUE(picture.LoadFromFile()) << picture.ErrorText().toStdString();
    // A picture of 16 or more bits per pixel is reduced before the pass, so the rows hold the
    // values written above.
    if (picture.BitDepth() >= 16)
        picture.ReduceDepth();
    // A default BitmapKindData carries no temperature scale, so the pass yields rows and no
    // temperatures.
    const BitmapRowPassResult result = BitmapRowPass::run(picture, BitmapKindData{}, false);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[1], (RowBuffer{10, 20, 30, 40}));
    EXPECT_TRUE(result.temps.empty());
}

} // namespace
