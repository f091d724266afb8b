/*
 * Tests how temperatures become palette indices and how a chosen display range is applied to the
 * current image. DisplayMapping::ScaleFor turns a low and a high end into a scale, and
 * PaletteIndex maps a temperature through that scale to 0–255. CorrectEqualEnds pulls equal ends
 * apart. ApplyDisplayRange and ApplyDisplayRangeAll write the indices into the image rows and the
 * view's picture buffer, set the six-character scale texts and ask a FakeDisplayView for a legend
 * update. ToggleRangeMode switches between the image's data range and its stored view range.
 */
#include "imaging/display/DisplayMapping.h"
#include "imaging/display/TemperatureMapping.h"
#include "imaging/state/ViewerState.h"

#include "FakeDisplayView.h"

#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct IndexCase
{
    // The displayed ends, the temperature and the index it must map to.
    float lo, hi, t;
    int index;
};

class PaletteIndices : public testing::TestWithParam<IndexCase>
{
};

TEST_P(PaletteIndices, LinearShareHalvesToEvenEndsClamped)
{
    const IndexCase c = GetParam();
    EXPECT_EQ(DisplayMapping::PaletteIndex(DisplayMapping::ScaleFor(c.lo, c.hi), c.t), c.index)
        << c.lo << ".." << c.hi << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Range, PaletteIndices,
    testing::Values(IndexCase{20, 30, 20, 0}, IndexCase{20, 30, 25, 128}, IndexCase{20, 30, 30, 255},
                    IndexCase{20, 30, 19, 0}, IndexCase{20, 30, 31, 255}, IndexCase{0, 255, 126.5f, 126},
                    IndexCase{0, 255, 127.5f, 128}, IndexCase{0, 255, 1e30f, 255}, IndexCase{0, 255, -1e30f, 0},
                    // Inverted ends: the picture comes out inverted.
                    IndexCase{30, 20, 30, 0}, IndexCase{30, 20, 20, 255}, IndexCase{30, 20, 35, 0},
                    IndexCase{30, 20, 15, 255}),
                         [](const testing::TestParamInfo<IndexCase> &info) {
                             return CaseName::join(info.param.lo, "to", info.param.hi, "at", info.param.t);
                         });

TEST(PaletteIndices, NoTemperatureAndNoSpanGiveIndexZero)
{
    // NaN has no share and maps to 0, as does any temperature on a scale whose ends are equal.
    EXPECT_EQ(DisplayMapping::PaletteIndex(DisplayMapping::ScaleFor(20, 30), std::nanf("")), 0);
    const DisplayMapping::Scale flat = DisplayMapping::ScaleFor(25, 25);
    EXPECT_FALSE(flat.usable);
    EXPECT_EQ(DisplayMapping::PaletteIndex(flat, 25), 0);
    EXPECT_EQ(DisplayMapping::PaletteIndex(flat, 99), 0);
}

struct EqualEndsCase
{
    float lo, hi;
    double sliderMaximum;
    float expectedLo, expectedHi;
};

class EqualEnds : public testing::TestWithParam<EqualEndsCase>
{
};

TEST_P(EqualEnds, OpenUpByATenth)
{
    const EqualEndsCase c = GetParam();
    float lo = c.lo, hi = c.hi;
    // Only equal ends change. hi rises by a tenth unless it already sits at the slider maximum; in
    // that case lo drops by a tenth, so 100 becomes 99.9.
    DisplayMapping::CorrectEqualEnds(lo, hi, c.sliderMaximum);
    EXPECT_EQ(lo, c.expectedLo);
    EXPECT_EQ(hi, c.expectedHi);
}

INSTANTIATE_TEST_SUITE_P(Ends, EqualEnds,
                         testing::Values(EqualEndsCase{50, 50, 120, 50, 50.1f},
                                         EqualEndsCase{100, 100, 100, 99.9f, 100},
                                         EqualEndsCase{20, 30, 25, 20, 30}, // differing ends stay
                                         EqualEndsCase{30, 20, 120, 30, 20}),
                         [](const testing::TestParamInfo<EqualEndsCase> &info) {
                             return CaseName::join(info.param.lo, "to", info.param.hi);
                         });

struct MappingFixture : testing::Test
{
    ViewerState state;
    FakeDisplayView view;

    // Fills every temperature with t and every row byte with 7, so a column the mapping skips
    // still reads 7. The picture is made at least 1 × 1, even for an empty image.
    void makeImage(const QString &path, int width, int height, float t)
    {
        state.image.gImagePath = path;
        state.image.gImageWidth = width;
        state.image.gImageHeight = height;
        state.image.gTemps.assign(std::size_t(width) * height, t);
        state.image.gRows.assign(std::size_t(height), RowBuffer(std::size_t(width), 7));
        view.picbuf1.CreateImage(8, std::max(1, width), std::max(1, height), 0);
    }
};

TEST_F(MappingFixture, AllColumnsAreMappedIntoRowsAndPicture)
{
    makeImage(QStringLiteral("/img/a.sit"), 320, 240, 25);
    // The last pixel, at 30, maps to 255 and all others, at 25, map to 128, both in the rows and
    // in the picture, which becomes BMP format.
    state.image.temp(319, 239) = 30;
    float lo = 20, hi = 30;
    ApplyDisplayRangeAll(state, view, lo, hi);
    EXPECT_EQ(state.image.gRows[0][0], 128);
    EXPECT_EQ(state.image.gRows[239][319], 255);
    EXPECT_EQ(view.picbuf1.Pixel(319, 239), 255u);
    EXPECT_EQ(view.picbuf1.Pixel(0, 0), 128u);
    EXPECT_EQ(view.picbuf1.FileFormat(), PictureBuffer::BmpFormat);
    // Scale texts are padded to six characters, so "30.0" gains two spaces.
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("30.0  "));
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("20.0  "));
    EXPECT_EQ(view.legendCalls, 1);
}

TEST_F(MappingFixture, NarrowMappingLeavesColumnsFrom255)
{
    makeImage(QStringLiteral("/img/a.tmp"), 256, 2, 30);
    float lo = 20, hi = 30;
    // ApplyDisplayRange on a .tmp image maps columns 0 to 254 only and leaves column 255 at the
    // fill value 7. A TXI image of 400 columns is mapped through to its last column.
    ApplyDisplayRange(state, view, lo, hi);
    EXPECT_EQ(state.image.gRows[1][254], 255);
    EXPECT_EQ(state.image.gRows[1][255], 7);

    makeImage(QStringLiteral("/img/a.TXI"), 400, 2, 30);
    ApplyDisplayRange(state, view, lo, hi);
    EXPECT_EQ(state.image.gRows[1][399], 255);
}

TEST_F(MappingFixture, EqualEndsAreWrittenBack)
{
    makeImage(QStringLiteral("/img/a.sit"), 4, 4, 50);
    view.sliderMaximum = 120;
    float lo = 50, hi = 50;
    ApplyDisplayRangeAll(state, view, lo, hi);
    // The corrected end is written back through the reference and into the top text.
    EXPECT_EQ(hi, 50.1f);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("50.1  "));
}

TEST_F(MappingFixture, FahrenheitAndRegionalScaleTexts)
{
    makeImage(QStringLiteral("/img/a.sit"), 2, 2, 50);
    state.gTempUnit = QStringLiteral("F");
    float lo = 0, hi = 100;
    // The texts follow the unit: 100 °C shows as 212.0 and 0 °C as 32.0.
    ApplyDisplayRangeAll(state, view, lo, hi);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("212.0 "));
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("32.0  "));

    const ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
    state.gTempUnit = QStringLiteral("C");
    lo = -12.25f;
    hi = 1234.5f;
    // Under German settings −12.25 shows as "-12,3", and 1234.5 fills all six characters, so it
    // gets no padding.
    ApplyDisplayRangeAll(state, view, lo, hi);
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("-12,3 "));
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("1234,5"));
}

TEST_F(MappingFixture, EmptyImageStillGetsTextsAndLegend)
{
    // A 0 × 0 image has no pixels to map, yet the texts are still set and one legend call still
    // happens.
    makeImage(QStringLiteral("/img/a.sit"), 0, 0, 0);
    float lo = 10, hi = 20;
    ApplyDisplayRangeAll(state, view, lo, hi);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("20.0  "));
    EXPECT_EQ(view.legendCalls, 1);
}

TEST_F(MappingFixture, MissingTemperaturesRepeatThePixelBefore)
{
    makeImage(QStringLiteral("/img/a.sit"), 4, 2, 30);
    // Six values for a 4 × 2 image leave row 1 with only two. Columns 2 and 3 repeat column 1's
    // index, which is 255 for 30 degrees.
    state.image.gTemps.resize(6); // the second row lacks its last two values
    float lo = 20, hi = 30;
    ApplyDisplayRangeAll(state, view, lo, hi);
    EXPECT_EQ(state.image.gRows[1][3], 255);
}

TEST_F(MappingFixture, ProgressAdvancesOnlyWhileShown)
{
    makeImage(QStringLiteral("/img/a.sit"), 2, 4, 30);
    float lo = 20, hi = 30;
    ApplyDisplayRangeAll(state, view, lo, hi);
    // While progress is hidden, no value is reported. Once it is shown, each of the 4 rows reports
    // its share, 25 per row.
    EXPECT_TRUE(view.progress.empty());
    view.progressVisible = true;
    ApplyDisplayRangeAll(state, view, lo, hi);
    EXPECT_EQ(view.progress, (std::vector<double>{25, 50, 75, 100}));
}

TEST_F(MappingFixture, ToggleRangeModeSwitchesBetweenDataAndStoredRange)
{
    makeImage(QStringLiteral("/img/a.SIT"), 2, 2, 25);
    state.ranges.gSitDataMin = 25;
    state.ranges.gSitDataMax = 35;
    state.ranges.gSitViewLow = 10;
    state.ranges.gSitViewHigh = 40;
    view.colour = DisplayView::RangeModeGreen;
    // Green to red switches to the stored view range 10–40 and sets againImageItem to 0. Red back
    // to green returns to the data range 25–35, where the image's 25 maps to index 0.
    ToggleRangeMode(state, view);
    EXPECT_EQ(view.colour, DisplayView::RangeModeRed);
    EXPECT_EQ(view.againImageItem, 0);
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("10.0  "));
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("40.0  "));

    ToggleRangeMode(state, view);
    EXPECT_EQ(view.colour, DisplayView::RangeModeGreen);
    EXPECT_EQ(view.againImageItem, 1);
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("25.0  "));
    EXPECT_EQ(state.image.gRows[0][0], 0);
    EXPECT_EQ(state.ranges.gSitViewLow, 10); // the range itself is untouched
}

TEST_F(MappingFixture, ToggleRangeModeTakesThePlainSetForTmpImages)
{
    makeImage(QStringLiteral("/img/a.tmp"), 2, 2, 25);
    state.ranges.gViewLow = 0;
    state.ranges.gViewHigh = 50;
    state.ranges.gSitViewLow = 100;
    state.ranges.gSitViewHigh = 200;
    view.colour = DisplayView::RangeModeGreen;
    // For a TMP image the plain gViewLow/gViewHigh pair is taken, not the SIT pair, so the top
    // text reads 50.0.
    ToggleRangeMode(state, view);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("50.0  "));
}

} // namespace
