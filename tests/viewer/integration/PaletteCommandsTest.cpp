/*
 * Checks palette commands on an opened SIT image: the Black Hot button reverses the chosen palette
 * inside the shared palette table, and the palette-bar picture built for exports follows the
 * palette and the display unit. The fixture's SetUp opens wall.sit as the start file before every
 * test, so each test begins with a shown image in palette 10.
 */
#include "ViewerFixture.h"

#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"

#include <QComboBox>

namespace {

class PaletteCommandsTest : public ViewerFixture
{
protected:
    void SetUp() override { openAsStartFile(writeSit(QStringLiteral("wall.sit"))); }
};

TEST_F(PaletteCommandsTest, BlackHotReversesThePaletteInTheTableUntilClickedAgain)
{
    const auto original = state.gPalettes[10];
    EXPECT_EQ(frame->btnTrend->toolTip(), "Black Hot");
    frame->btnTrend->click();
    EXPECT_EQ(frame->btnTrend->toolTip(), "White Hot");
    // The reversal is written into state.gPalettes itself, not only into the shown pictures, so
    // entry 0 now holds the old entry 255 in both picture and bar.
    EXPECT_EQ(state.gPalettes[10][0], original[255]);
    EXPECT_EQ(view->Picbuf1->Picture().GetPaletteEntry(0), original[255]);
    EXPECT_EQ(view->Picbuf7->Picture().GetPaletteEntry(255), original[0]);

    frame->Combo1->setCurrentIndex(5); // another palette, then back: still reversed
    frame->Combo1->setCurrentIndex(10);
    EXPECT_EQ(view->PicBuf2->Picture().GetPaletteEntry(0), original[255]);

    frame->btnTrend->click();
    EXPECT_EQ(frame->btnTrend->toolTip(), "Black Hot");
    // A second click reverses the table again, giving back exactly the original 256 entries.
    EXPECT_EQ(state.gPalettes[10], original);
}

TEST_F(PaletteCommandsTest, WhiteHotTipComesFromTheLanguageTable)
{
    // The offset alone changes nothing shown; SetWindowLanguage must run before the tool-tip reads
    // the Spanish text.
    ProgramLanguage::SetOffset(2000);
    frame->SetWindowLanguage();
    EXPECT_EQ(frame->btnTrend->toolTip(), "Caliente Oscuro");
    frame->btnTrend->click();
    EXPECT_EQ(frame->btnTrend->toolTip(), "Caliente Claro");
}

// The exports take the palette-bar picture from the view window: it shows the image as
// displayed, in the display unit.
TEST_F(PaletteCommandsTest, PaletteBarPictureFollowsPaletteAndUnit)
{
    frame->Combo1->setCurrentIndex(13);
    view->BuildPaletteBarImage();
    const PictureBuffer &bar = *view->Picbuf3;
    ASSERT_EQ(bar.ImageHeight(), 240);
    // The left 320×240 of the bar picture is the shown image, so the width beyond 345 comes from
    // the strip and its labels.
    EXPECT_GT(bar.ImageWidth(), 345);
    const PictureBuffer &shown = view->Picbuf1->Picture();
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{100, 50}, std::pair{319, 239}})
        EXPECT_EQ(bar.PixelColour(x, y), shown.PixelColour(x, y)) << x << "," << y;
    EXPECT_EQ(view->PicBuf6->ImageHeight(), 240);
    const int celsiusWidth = bar.ImageWidth();
    const QImage celsiusStrip = view->PicBuf6->PictureObject().copy();

    // The shown range 10 … 50 °C becomes 50 … 122 °F: the labels, and with them the strip
    // and the whole picture, grow by what "122.0" needs beyond "50.0".
    frame->SSOption2->click();
    ASSERT_EQ(state.gScaleTopText.trimmed(), "122.0");
    view->BuildPaletteBarImage();
    const int fahrenheitWidth = view->Picbuf3->ImageWidth();
    EXPECT_GT(fahrenheitWidth, celsiusWidth);
    // Only the strip grows, so its growth equals the whole picture's growth.
    EXPECT_EQ(view->PicBuf6->ImageWidth() - celsiusStrip.width(), fahrenheitWidth - celsiusWidth);
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{319, 239}})
        EXPECT_EQ(view->Picbuf3->PixelColour(x, y), shown.PixelColour(x, y)) << x << "," << y;

    PictureBuffer visible;
    visible.CreateImage(24, 640, 480, 0x0000FF00);
    view->BuildComposite(visible);
    // BuildComposite widens the bar picture by 5 plus 320 columns, whose right edge takes the
    // green of visible.
    EXPECT_EQ(view->Picbuf3->ImageWidth(), fahrenheitWidth + 5 + 320);
    EXPECT_EQ(view->Picbuf3->PixelColour(view->Picbuf3->ImageWidth() - 1, 0), 0x0000FF00u);
}

} // namespace
