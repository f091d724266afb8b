/*
 * Opens TMP files through the fixture's open and checks what reaches the shared state and the
 * view: the image kind and size, the data and view ranges, the mapped pixel rows, the slider, the
 * status panel texts and the comment. A large file shows the limits stored in it. A small file
 * shows the camera's fixed range in the chosen temperature unit.
 */
#include "OpenKindFixture.h"

#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/imagewriters/TmpWriter.h"

namespace {

using TmpImageLoaderTest = OpenKindFixture;

TEST_F(TmpImageLoaderTest, LargeTmpOpensMappedOverItsStoredRange)
{
    TmpFileSpec layout;
    layout.level = 0;
    // With sens 0.5 each raw value maps exactly, so EXPECT_EQ can compare floats: 50 gives 25, 20
    // gives 10, 80 gives 40.
    layout.sens = 0.5; // exact in 16.16
    layout.dispLevel = 25;
    // 25 ± 4 × 2.5 gives the view range 15 … 35.
    layout.dispSpan = 2.5; // shown 15 … 35
    layout.lowerLimit = -20;
    layout.upperLimit = 100;
    for (auto &raw : layout.raw)
        raw = 50; // 25 °C
    layout.rawAt(0, 0) = 20; // 10 °C
    layout.rawAt(1, 0) = 80; // 40 °C
    layout.comment = QStringLiteral("Boiler");
    const QString path = dir.filePath(QStringLiteral("scan.TMP"));
    ASSERT_TRUE(TmpWriter::writeFile(path, layout));

    const OpenOutcome outcome = open(path);
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    const CurrentImage &image = state.image;
    EXPECT_EQ(image.gImageType, CurrentImage::Tmp);
    EXPECT_FALSE(image.gIsTmp2617);
    EXPECT_EQ(image.gImageWidth, 255);
    EXPECT_EQ(image.gImageHeight, 223);
    // The data range comes from the two extreme pixels, 10 and 40.
    EXPECT_EQ(state.ranges.gDataMin, 10.0f);
    EXPECT_EQ(state.ranges.gDataMax, 40.0f);
    EXPECT_EQ(state.ranges.gViewLow, 15.0f);
    EXPECT_EQ(state.ranges.gViewHigh, 35.0f);
    EXPECT_TRUE(mappedThroughToggle());
    EXPECT_EQ(image.gRows[5][5], 128); // 25 over 15 … 35: 127.5 to even
    // The view's picture buffer holds the same palette index as the image row.
    EXPECT_EQ(view.picbuf1.Pixel(5, 5), 128u);
    // lo 10, hi 40, margin 7: the slider runs 3 … 47.
    ASSERT_TRUE(view.slider);
    EXPECT_EQ(view.slider->lo, 3);
    EXPECT_EQ(view.slider->hi, 47);
    // The range field shows the slider's low end with one decimal.
    EXPECT_EQ(view.rangeMin, QStringLiteral("3.0"));
    // Status panel 5 shows the camera limits stored in the file, and panel 4 the default
    // emissivity.
    EXPECT_EQ(view.statusPanelText(5), QStringLiteral("Range: -20.0 to 100.0"));
    EXPECT_EQ(view.statusPanelText(4), QStringLiteral("Emissivity: 0.95"));
    EXPECT_EQ(view.comment, QStringLiteral("Boiler"));
    EXPECT_EQ(image.gImagePath, path);
}

TEST_F(TmpImageLoaderTest, SmallTmpOpensWithTheCamerasFixedRange)
{
    // In Fahrenheit the fixed range reads -40 to 248, which is -40 to 120 °C, since 120 × 9 / 5 +
    // 32 = 248.
    state.gTempUnit = QStringLiteral("F");
    Tmp2617FileSpec layout;
    const QString path = dir.filePath(QStringLiteral("old.tmp"));
    ASSERT_TRUE(Tmp2617Writer::writeFile(path, layout));
    const OpenOutcome outcome = open(path);
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    EXPECT_TRUE(state.image.gIsTmp2617);
    EXPECT_EQ(state.image.gImageHeight, 207);
    EXPECT_EQ(state.image.gImageType, CurrentImage::Tmp);
    EXPECT_EQ(view.statusPanelText(5), QStringLiteral("Range: -40.0 to 248.0"));
    EXPECT_FLOAT_EQ(state.ranges.gViewLow, -15.0f);
    EXPECT_FLOAT_EQ(state.ranges.gViewHigh, 65.0f);
}

} // namespace
