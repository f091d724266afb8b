/*
 * Tests of PaletteBarLayout::compute, which takes an image size, unit and scale texts and gives
 * the pixel places of a colour bar beside the image. These cover the drawn image size, the bar and
 * its frame, the ticks and labels, the unit caption and the strip, plus, in composite mode, a gap
 * and the visible picture to the right. Text is measured by a function passed in, and
 * exampleMeasure gives fixed sizes so the results do not depend on fonts. The fixture sets the
 * regional settings to en_US so numbers use a decimal point.
 */
#include "imaging/display/PaletteBarLayout.h"

#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

namespace {

// The measuring box of the worked example: every text 13 pixels high, the two end values
// 27 pixels wide.
PaletteBarLayout::Size exampleMeasure(const QString &text)
{
    // "50.0  " with its two spaces is six characters, so the end values measure 27 wide.
    return {text.size() <= 6 ? 27 : 40, 13};
}

PaletteBarLayout::Input temperatureInput(int width, int height)
{
    PaletteBarLayout::Input input;
    input.imageWidth = width;
    input.imageHeight = height;
    input.radiometric = true;
    input.tempUnit = QStringLiteral("C");
    input.scaleTopText = QStringLiteral("50.0  ");
    input.scaleBottomText = QStringLiteral("10.0  ");
    // Captions follow tick order: bottom, middle, top, then the four steps above the middle going
    // up, then the four below it going up.
    input.legendCaptions = {"10.0", "30.0", "50.0", "34.0", "38.0", "42.0", "46.0", "14.0", "18.0", "22.0", "26.0"};
    return input;
}

void expectRect(const PaletteBarLayout::Rect &rect, double left, double top, double width, double height)
{
    EXPECT_DOUBLE_EQ(rect.left, left);
    EXPECT_DOUBLE_EQ(rect.top, top);
    EXPECT_DOUBLE_EQ(rect.width, width);
    EXPECT_DOUBLE_EQ(rect.height, height);
}

class PaletteBarLayoutTest : public testing::Test
{
protected:
    ScopedRegionalSettings english{QStringLiteral("en_US")};
};

TEST_F(PaletteBarLayoutTest, CameraSizedImageFollowsTheWorkedExample)
{
    const PaletteBarLayout l = PaletteBarLayout::compute(temperatureInput(320, 240), exampleMeasure);
    // 372 = 320 image + 25 bar area + 27 label column, as in the width formula of DrawnSize.
    EXPECT_EQ(l.result.width, 372);
    EXPECT_EQ(l.result.height, 240);
    EXPECT_EQ(l.barHeight, 220);
    EXPECT_DOUBLE_EQ(l.barTop, 4.5);
    expectRect(l.bar, 325, 4.5, 15, 218);
    expectRect(l.frame, 324, 3.5, 16, 218);
    EXPECT_EQ(l.tickLeft, 340);
    EXPECT_EQ(l.tickRight, 345);
    // Ticks are about 22 rows apart, a tenth of the 220-row bar, running from row 221 at the
    // bottom to row 4 at the top.
    const int rows[PaletteBarLayout::TickCount] = {221, 114, 4, 92, 70, 48, 26, 200, 178, 157, 135};
    for (int i = 0; i < PaletteBarLayout::TickCount; ++i) {
        EXPECT_EQ(l.ticks[std::size_t(i)].row, rows[i]) << "tick " << i;
        EXPECT_DOUBLE_EQ(l.ticks[std::size_t(i)].label.left, 345);
        EXPECT_DOUBLE_EQ(l.ticks[std::size_t(i)].label.width, 27);
    }
    EXPECT_DOUBLE_EQ(l.ticks[2].label.top, 0); // the top label starts at row 0
    // A 13-row label is centred on its tick: 221 − 6.5.
    EXPECT_DOUBLE_EQ(l.ticks[0].label.top, 221 - 6.5);
    expectRect(l.unitLabel, 325, 228, 14, 13);
    expectRect(l.strip, 324, 0, 47, 240);
    EXPECT_EQ(l.stripWidth, 47);
    // The bar's 15 columns take 256 colour-bar rows onto 220 drawn rows: 15 × 256 / 220 ≈ 17.45
    // source columns.
    EXPECT_DOUBLE_EQ(l.barSourceWidth, 15.0 * 256 / 220);
}

TEST_F(PaletteBarLayoutTest, LowBarTakesNoMoreColumnsThanTheColourBarHas)
{
    const PaletteBarLayout l = PaletteBarLayout::compute(temperatureInput(64, 48), exampleMeasure);
    EXPECT_EQ(l.barHeight, 28); // 48 − 19.5 rounded to even
    // 15 × 256 / 28 would be about 137, but the colour bar has only 30 columns, so the value stops
    // at 30.
    EXPECT_DOUBLE_EQ(l.barSourceWidth, 30);
}

struct SizeCase
{
    int width, height;
    int drawnWidth, drawnHeight, rowCorrection;
};

class DrawnSize : public PaletteBarLayoutTest, public testing::WithParamInterface<SizeCase>
{
};

TEST_P(DrawnSize, LargeImagesAreDrawn240RowsHighSmallOnesAtTheirSize)
{
    const SizeCase c = GetParam();
    for (bool composite : {false, true}) {
        PaletteBarLayout::Input input = temperatureInput(c.width, c.height);
        input.composite = composite;
        const PaletteBarLayout l = PaletteBarLayout::compute(input, exampleMeasure);
        EXPECT_EQ(l.w, c.drawnWidth);
        EXPECT_EQ(l.h, c.drawnHeight);
        EXPECT_EQ(l.rowCorrection, c.rowCorrection);
        // Composite adds 325 columns: a 5-column gap and a 320-column visible picture.
        EXPECT_EQ(l.result.width, c.drawnWidth + 25 + 27 + (composite ? 325 : 0));
        EXPECT_EQ(l.result.height, c.drawnHeight - c.rowCorrection);
        EXPECT_DOUBLE_EQ(l.strip.height, c.drawnHeight); // the strip keeps h rows
    }
}

// 640 × 480 is halved to 320 × 240. 333 × 250 is drawn at 320 × 240 with one row corrected. 320 ×
// 100 becomes 320 × 240 / 100 = 768 wide at 240 rows. The smaller images keep their size.
INSTANTIATE_TEST_SUITE_P(Sizes, DrawnSize,
                         testing::Values(SizeCase{320, 240, 320, 240, 0}, SizeCase{640, 480, 320, 240, 0},
                                         SizeCase{333, 250, 320, 240, 1}, SizeCase{255, 223, 255, 223, 0},
                                         SizeCase{320, 100, 768, 240, 0}, SizeCase{100, 240, 100, 240, 0}),
                         [](const testing::TestParamInfo<SizeCase> &info) {
                             // Each case is named after its size.
                             return CaseName::of(QStringLiteral("%1x%2").arg(info.param.width).arg(info.param.height));
                         });

TEST_F(PaletteBarLayoutTest, CompositeLabelsEndBeforeTheGapAndTheVisiblePictureFollows)
{
    PaletteBarLayout::Input input = temperatureInput(320, 240);
    input.composite = true;
    const PaletteBarLayout l = PaletteBarLayout::compute(input, exampleMeasure);
    // 697 = 320 + 25 + 27 + 5 + 320.
    EXPECT_EQ(l.result.width, 697);
    for (const PaletteBarLayout::Tick &tick : l.ticks)
        EXPECT_DOUBLE_EQ(tick.label.width, 27);
    // The visible picture starts at 377, the 372 columns of the bar picture plus the 5-column gap.
    expectRect(l.visible, 377, 0, 320, 240);
    expectRect(l.strip, 324, 0, 47, 240);
}

struct LabelCase
{
    const char *name;
    bool radiometric;
    const char *unit;
    std::array<const char *, PaletteBarLayout::TickCount> captions;
    std::array<const char *, PaletteBarLayout::TickCount> texts;
    const char *shownUnit;
};

class LabelTexts : public PaletteBarLayoutTest, public testing::WithParamInterface<LabelCase>
{
};

TEST_P(LabelTexts, ValuesAndUnitFollowTheDisplay)
{
    const LabelCase c = GetParam();
    PaletteBarLayout::Input input = temperatureInput(320, 240);
    input.radiometric = c.radiometric;
    input.tempUnit = QString::fromLatin1(c.unit);
    // Without temperatures the ends of the scale are the palette indices 255 and 0.
    if (!c.radiometric) {
        input.scaleTopText = QStringLiteral("255");
        input.scaleBottomText = QStringLiteral("0");
    }
    for (int i = 0; i < PaletteBarLayout::TickCount; ++i)
        input.legendCaptions[std::size_t(i)] = QString::fromUtf8(c.captions[std::size_t(i)]);
    const PaletteBarLayout l = PaletteBarLayout::compute(input, exampleMeasure);
    for (int i = 0; i < PaletteBarLayout::TickCount; ++i)
        EXPECT_EQ(l.ticks[std::size_t(i)].text, QString::fromUtf8(c.texts[std::size_t(i)])) << c.name << " tick " << i;
    EXPECT_EQ(l.unit, QString::fromUtf8(c.shownUnit));
}

// Each shown text gets one trailing space. Whole Fahrenheit captions such as "50" gain one decimal
// ("50.0 "). Without temperatures the unit reads "Pal" whatever tempUnit says.
INSTANTIATE_TEST_SUITE_P(
    Units, LabelTexts,
    testing::Values(
        LabelCase{"celsius", true, "C",
                  {"10.0", "30.0", "50.0", "34.0", "38.0", "42.0", "46.0", "14.0", "18.0", "22.0", "26.0"},
                  {"10.0 ", "30.0 ", "50.0 ", "34.0 ", "38.0 ", "42.0 ", "46.0 ", "14.0 ", "18.0 ", "22.0 ", "26.0 "},
                  "°C"},
        LabelCase{"fahrenheit", true, "F",
                  {"50", "86", "122", "93.2", "100.4", "107.6", "114.8", "57.2", "64.4", "71.6", "78.8"},
                  {"50.0 ", "86.0 ", "122.0 ", "93.2 ", "100.4 ", "107.6 ", "114.8 ", "57.2 ", "64.4 ", "71.6 ",
                   "78.8 "},
                  "°F"},
        // No temperatures: the legend is empty and the values are palette indices.
        LabelCase{"palette units", false, "C",
                  {"", "", "", "", "", "", "", "", "", "", ""},
                  {"0 ", "128 ", "255 ", "154 ", "179 ", "205 ", "230 ", "26 ", "51 ", "77 ", "102 "},
                  "Pal"}),
                         [](const testing::TestParamInfo<LabelCase> &info) { return CaseName::of(info.param.name); });

} // namespace
