/*
 * Tests the scale legend computed from the viewer state. The legend holds eleven tick labels, the
 * low and high boxes, and a bracket with end marks showing where the image's own coldest and
 * hottest values fall on the bar. Labels step evenly between the bottom and top texts, in the
 * state's unit and locale. The bracket is placed in twips, from 195 at the top of the bar to 4020
 * at its bottom. Radiometric SIT images take their extremes from the data range and TXI images
 * from the stored view range; pictures without temperatures get labels but no bracket.
 */
#include "imaging/display/ScaleLegend.h"
#include "imaging/state/ViewerState.h"

#include "FakeDisplayView.h"

#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

namespace {

// Label elements from the bottom of the bar to its top.
constexpr int BottomUp[ScaleLegend::TickCount] = {0, 7, 8, 9, 10, 1, 3, 4, 5, 6, 2};

// Reorders the labels by BottomUp so that expected lists read from the lowest value upward.
QStringList labelsBottomUp(const ScaleLegend &legend)
{
    QStringList labels;
    for (int element : BottomUp)
        labels << legend.labels[element];
    return labels;
}

// Latin-1 conversion keeps expected texts such as "20,0" exactly as written.
QStringList texts(std::initializer_list<const char *> values)
{
    QStringList list;
    for (const char *v : values)
        list << QString::fromLatin1(v);
    return list;
}

// Builds a radiometric SIT state whose shown range comes from the two texts and whose image
// extremes are the data minimum and maximum; every other field keeps its default.
ViewerState sitImage(const char *bottom, const char *top, float coldest, float hottest)
{
    ViewerState state;
    state.image.gImagePath = QStringLiteral("/img/wall.sit");
    state.image.gImageType = CurrentImage::Sit;
    state.image.gRadiometric = true;
    state.gScaleBottomText = QString::fromLatin1(bottom);
    state.gScaleTopText = QString::fromLatin1(top);
    state.ranges.gSitDataMin = coldest;
    state.ranges.gSitDataMax = hottest;
    return state;
}

TEST(ScaleLegend, WorkedExampleInCelsius)
{
    // The bar spans 4020 − 195 = 3825 twips for 20 degrees. 35 lies 5 degrees below the top,
    // giving 195 + 5/20 × 3825 = 1151.25; 25 gives 195 + 15/20 × 3825 = 3063.75.
    const ScaleLegend legend = ComputeScaleLegend(sitImage("20.0", "40.0", 25.0f, 35.0f));
    EXPECT_TRUE(legend.bracket.visible);
    EXPECT_FLOAT_EQ(*legend.bracket.y1, 1151.25f);
    EXPECT_FLOAT_EQ(*legend.bracket.y2, 3063.75f);
    // End marks sit 15 twips outside the bracket, each a level line: 1151.25 − 15 = 1136.25 above
    // and 3063.75 + 15 = 3078.75 below.
    EXPECT_TRUE(legend.upperEnd.visible);
    EXPECT_FLOAT_EQ(*legend.upperEnd.y1, 1136.25f);
    EXPECT_EQ(legend.upperEnd.y1, legend.upperEnd.y2);
    EXPECT_TRUE(legend.lowerEnd.visible);
    EXPECT_FLOAT_EQ(*legend.lowerEnd.y1, 3078.75f);
    EXPECT_EQ(labelsBottomUp(legend),
              texts({"20.0", "22.0", "24.0", "26.0", "28.0", "30.0", "32.0", "34.0", "36.0", "38.0", "40.0"}));
    EXPECT_EQ(legend.lowBox, QStringLiteral("20.0"));
    EXPECT_EQ(legend.highBox, QStringLiteral("40.0"));
    for (bool visible : legend.ticksVisible)
        EXPECT_TRUE(visible);
}

TEST(ScaleLegend, WorkedExampleInFahrenheit)
{
    // The image extremes stay in Celsius. 68 to 104 °F is 20 to 40 °C, so the bracket is placed
    // exactly as in the Celsius case, while the labels step by 3.6.
    ViewerState state = sitImage("68.0", "104.0", 25.0f, 35.0f);
    state.gTempUnit = QStringLiteral("F");
    const ScaleLegend legend = ComputeScaleLegend(state);
    EXPECT_FLOAT_EQ(*legend.bracket.y1, 1151.25f);
    EXPECT_FLOAT_EQ(*legend.bracket.y2, 3063.75f);
    EXPECT_EQ(labelsBottomUp(legend),
              texts({"68.0", "71.6", "75.2", "78.8", "82.4", "86.0", "89.6", "93.2", "96.8", "100.4", "104.0"}));
    EXPECT_EQ(legend.lowBox, QStringLiteral("68.0"));
    EXPECT_EQ(legend.highBox, QStringLiteral("104.0"));
}

// One placement case: the image extremes, whether the bracket shows and where, and whether each
// end mark shows.
struct BracketCase
{
    const char *what;
    float coldest, hottest;
    bool bracket;
    float y1, y2; // when shown
    bool upperEnd, lowerEnd;
};

class Bracket : public testing::TestWithParam<BracketCase>
{
};

TEST_P(Bracket, MarksWhereTheImageLiesInTheShownRange)
{
    const BracketCase c = GetParam();
    const ScaleLegend legend = ComputeScaleLegend(sitImage("20.0", "40.0", c.coldest, c.hottest));
    EXPECT_EQ(legend.bracket.visible, c.bracket) << c.what;
    EXPECT_EQ(legend.upperEnd.visible, c.upperEnd) << c.what;
    EXPECT_EQ(legend.lowerEnd.visible, c.lowerEnd) << c.what;
    if (c.bracket) {
        EXPECT_FLOAT_EQ(*legend.bracket.y1, c.y1) << c.what;
        EXPECT_FLOAT_EQ(*legend.bracket.y2, c.y2) << c.what;
    } else {
        EXPECT_FALSE(legend.bracket.y1) << c.what; // hidden lines keep their place
    }
}

// Extremes beyond the shown range clamp the bracket to the whole bar without end marks. Extremes
// equal to the ends also give the whole bar, but with both marks. An image wholly outside the
// range hides the bracket.
INSTANTIATE_TEST_SUITE_P(
    Placement, Bracket,
    testing::Values(BracketCase{"beyond both ends", 10, 50, true, 195, 4020, false, false},
                    BracketCase{"whole image above", 45, 50, false, 0, 0, false, false},
                    BracketCase{"whole image below", 5, 15, false, 0, 0, false, false},
                    BracketCase{"exactly the ends", 20, 40, true, 195, 4020, true, true}),
                         [](const testing::TestParamInfo<BracketCase> &info) { return CaseName::of(info.param.what); });

TEST(ScaleLegend, EndMarksOnTheEdgesWhenTheExtremesEqualTheEnds)
{
    // When the extremes equal the ends, the marks sit on the bar's edges rather than 15 twips
    // outside the bracket.
    const ScaleLegend legend = ComputeScaleLegend(sitImage("20.0", "40.0", 20.0f, 40.0f));
    EXPECT_EQ(*legend.lowerEnd.y1, 4020.0f);
    EXPECT_EQ(*legend.upperEnd.y1, 195.0f);
}

TEST(ScaleLegend, LowEndNotExactInSinglePrecision)
{
    // 12.3 in single precision lies above the value: the bracket runs open to the bottom.
    ScaleLegend legend = ComputeScaleLegend(sitImage("12.3", "40.0", 12.3f, 30.0f));
    EXPECT_FALSE(legend.lowerEnd.visible);
    EXPECT_EQ(*legend.bracket.y2, 4020.0f);
    // 12.7 lies below: the general formula, a mark 15 twips below an end at about 4020.
    legend = ComputeScaleLegend(sitImage("12.7", "40.0", 12.7f, 30.0f));
    EXPECT_TRUE(legend.lowerEnd.visible);
    EXPECT_NEAR(*legend.bracket.y2, 4020.0f, 0.01f);
    EXPECT_FLOAT_EQ(*legend.lowerEnd.y1, *legend.bracket.y2 + 15);
    // Exact values sit on the edge.
    legend = ComputeScaleLegend(sitImage("25.5", "40.0", 25.5f, 30.0f));
    EXPECT_EQ(*legend.lowerEnd.y1, 4020.0f);
}

TEST(ScaleLegend, InvertedEndsCountDownAndNeverReachTheFormula)
{
    // With the bottom text above the top, the labels count down by 1 from 30 to 20. An image from
    // 10 to 40 covers the whole inverted range, so the bracket fills the bar without end marks.
    ScaleLegend legend = ComputeScaleLegend(sitImage("30.0", "20.0", 10.0f, 40.0f));
    EXPECT_EQ(labelsBottomUp(legend),
              texts({"30.0", "29.0", "28.0", "27.0", "26.0", "25.0", "24.0", "23.0", "22.0", "21.0", "20.0"}));
    EXPECT_TRUE(legend.bracket.visible);
    EXPECT_EQ(*legend.bracket.y1, 195.0f);
    EXPECT_EQ(*legend.bracket.y2, 4020.0f);
    EXPECT_FALSE(legend.upperEnd.visible);
    EXPECT_FALSE(legend.lowerEnd.visible);
    // Extremes inside an inverted range hide the bracket instead of placing it.
    legend = ComputeScaleLegend(sitImage("30.0", "20.0", 22.0f, 28.0f));
    EXPECT_FALSE(legend.bracket.visible);
}

TEST(ScaleLegend, EqualEndsOfATemperatureImageShowOneValue)
{
    // A zero span gives every label the same value, and the bracket takes the whole bar.
    const ScaleLegend legend = ComputeScaleLegend(sitImage("25.0", "25.0", 20.0f, 30.0f));
    for (const QString &label : legend.labels)
        EXPECT_EQ(label, QStringLiteral("25.0"));
    EXPECT_TRUE(legend.bracket.visible);
    EXPECT_EQ(*legend.bracket.y1, 195.0f);
    EXPECT_EQ(*legend.bracket.y2, 4020.0f);
}

TEST(ScaleLegend, PicturesWithoutTemperatures)
{
    ViewerState state;
    state.image.gImagePath = QStringLiteral("/img/photo.jpg");
    state.image.gImageType = CurrentImage::Jpeg;
    state.gScaleBottomText = QStringLiteral("0");
    state.gScaleTopText = QStringLiteral("255");
    // A JPEG shows 0 to 255 in steps of 25.5 with one decimal, but has no temperatures to bracket.
    ScaleLegend legend = ComputeScaleLegend(state);
    EXPECT_EQ(labelsBottomUp(legend), texts({"0.0", "25.5", "51.0", "76.5", "102.0", "127.5", "153.0", "178.5",
                                             "204.0", "229.5", "255.0"}));
    EXPECT_FALSE(legend.bracket.visible);

    state.gScaleBottomText = QStringLiteral("      ");
    state.gScaleTopText = QString();
    // Blank or empty texts give empty labels and hidden ticks, while both boxes fall back to 0.0.
    legend = ComputeScaleLegend(state);
    for (int i = 0; i < ScaleLegend::TickCount; ++i) {
        EXPECT_TRUE(legend.labels[i].isEmpty());
        EXPECT_FALSE(legend.ticksVisible[i]);
    }
    EXPECT_EQ(legend.lowBox, QStringLiteral("0.0"));
    EXPECT_EQ(legend.highBox, QStringLiteral("0.0"));
    EXPECT_FALSE(legend.bracket.visible);
}

TEST(ScaleLegend, TxiImagesMarkTheirStoredRange)
{
    ViewerState state;
    state.image.gImagePath = QStringLiteral("/img/a.txi");
    state.image.gImageType = CurrentImage::Txi;
    state.gScaleBottomText = QStringLiteral("20.0");
    state.gScaleTopText = QStringLiteral("40.0");
    // TXI extremes come from gViewLow and gViewHigh; 25 to 35 on a 20 to 40 bar gives the same
    // 1151.25 as the SIT example.
    state.ranges.gViewLow = 25;
    state.ranges.gViewHigh = 35;
    const ScaleLegend legend = ComputeScaleLegend(state);
    EXPECT_FLOAT_EQ(*legend.bracket.y1, 1151.25f);
}

TEST(ScaleLegend, CameraRangePanelFollowsTheUnitAndStaysEmptyWhenEmpty)
{
    ViewerState state = sitImage("20.0", "40.0", 25, 35);
    state.image.gCamRangeLow = -40;
    state.image.gCamRangeHigh = 120;
    FakeDisplayView view;
    // The panel starts empty and stays empty, because the range is only written into a panel that
    // already holds text.
    UpdateScaleLegend(state, view);
    EXPECT_TRUE(view.statusPanelText(5).isEmpty());

    view.setStatusPanelText(5, QStringLiteral("something"));
    UpdateScaleLegend(state, view);
    EXPECT_EQ(view.statusPanelText(5), QStringLiteral("Range: -40.0 to 120.0"));
    state.gTempUnit = QStringLiteral("F");
    UpdateScaleLegend(state, view);
    // −40 °C is −40 °F and 120 °C is 248 °F, so only the upper value changes; the view counts
    // three legend calls, one per update.
    EXPECT_EQ(view.statusPanelText(5), QStringLiteral("Range: -40.0 to 248.0"));
    EXPECT_EQ(view.legendCalls, 3);
}

} // namespace

namespace {

TEST(ScaleLegend, GermanRegionalSettingsUseTheDecimalComma)
{
    // The German locale is in force for this test. Both the input texts and the labels use the
    // decimal comma, and the bracket position is unaffected.
    const ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
    const ScaleLegend legend = ComputeScaleLegend(sitImage("20,0", "40,0", 25.0f, 35.0f));
    EXPECT_EQ(labelsBottomUp(legend),
              texts({"20,0", "22,0", "24,0", "26,0", "28,0", "30,0", "32,0", "34,0", "36,0", "38,0", "40,0"}));
    EXPECT_FLOAT_EQ(*legend.bracket.y1, 1151.25f);
}

} // namespace
