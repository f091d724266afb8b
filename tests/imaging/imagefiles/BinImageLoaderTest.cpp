/*
 * Opens a written BIN file through the fixture's open path and checks that it is set up as a
 * radiometric SIT image. The ranges come from its data, with a fixed camera range, the SIT title,
 * the range panel and the mapped rows.
 */
#include "OpenKindFixture.h"

#include "tools/imagewriters/BinWriter.h"

namespace {

using BinImageLoaderTest = OpenKindFixture;

TEST_F(BinImageLoaderTest, BinOpensAsASitImageAndKeepsItsPath)
{
    std::vector<std::int16_t> values(320 * 240, 2982); // 25 °C
    values[0] = 3232; // 50 °C
    const QString path = dir.filePath(QStringLiteral("IMG01.BIN"));
    ASSERT_TRUE(BinWriter::writeFile(path, values));

    const OpenOutcome outcome = open(path);
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    const CurrentImage &image = state.image;
    EXPECT_EQ(image.gImagePath, path); // not IMG01.SIT: a SIT file of that name is another image
    EXPECT_EQ(image.gImageType, CurrentImage::Sit);
    EXPECT_TRUE(image.gRadiometric);
    EXPECT_EQ(image.gImageWidth, 320);
    EXPECT_EQ(state.ranges.gSitDataMin, 25.0f);
    EXPECT_EQ(state.ranges.gSitDataMax, 50.0f);
    EXPECT_EQ(state.ranges.gSitViewLow, 25.0f);
    EXPECT_EQ(state.ranges.gSitViewHigh, 50.0f);
    EXPECT_EQ(image.gCamRangeLow, -40.0f);
    EXPECT_EQ(image.gCamRangeHigh, 120.0f);
    EXPECT_TRUE(view.statusPanelText(5).isEmpty());
    EXPECT_EQ(view.title, QStringLiteral("Pyrelle Viewer - ") + path);
    EXPECT_TRUE(mappedThroughToggle());
    // With data from 25 to 50 °C, the 50 °C corner pixel maps to the top index 255 and its 25 °C
    // neighbour maps to index 0.
    EXPECT_EQ(image.gRows[0][0], 255);
    EXPECT_EQ(image.gRows[0][1], 0);
    EXPECT_EQ(view.rangeModeButton, true);
    ASSERT_TRUE(view.slider); // the range panel is set up as for SIT
    EXPECT_EQ(view.slider->dataMax, 50);
}

} // namespace
