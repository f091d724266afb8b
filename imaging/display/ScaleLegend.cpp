/*
 * Builds the colour-scale legend from the viewer state. The shown range is read back from the
 * scale texts and converted to °C, rounded to one decimal, which sets the bracket's scale. The
 * bracket and end marks are placed for the image's own extremes, and the eleven tick labels are
 * filled in the display unit. ComputeScaleLegend only computes; UpdateScaleLegend refreshes the
 * camera-range panel and hands the result to the view. LegendY turns a °C value into a Y on the
 * bar.
 */
#include "imaging/display/ScaleLegend.h"

#include "imaging/display/DisplayView.h"
#include "platform/FileFacts.h"
#include "imaging/display/ScaleTexts.h"
#include "imaging/state/ViewerState.h"

#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/TemperatureUnits.h"

#include <optional>
#include <utility>

namespace {

// Value positions on the bar, by Label1 element: 0 low end, 1 middle, 2 high end,
// 3..6 mid + 1..4 upper steps, 7..10 low + 1..4 lower steps.
constexpr int LowLabel = 0;
constexpr int MidLabel = 1;
constexpr int HighLabel = 2;

struct ShownRange
{
    float low;
    float high;
    float mid;
};

ShownRange withMiddle(float low, float high)
{
    // The midpoint of the range: low 20 and high 30 give 25.
    return {low, high, (high - low) / 2 + low};
}

double toOneDecimal(double value)
{
    // The value as its one-decimal text reads back, so comparisons see the same number the legend
    // shows.
    return ParseNumber(FormatNumber(value, 1));
}

QString oneDecimal(double value)
{
    return FormatNumber(value, 1);
}

// The image's own extremes to mark with the bracket, or nothing for an image without them.
std::optional<std::pair<float, float>> markedRange(const ViewerState &state)
{
    const CurrentImage &image = state.image;
    const TemperatureRangeSet &ranges = state.ranges;
    // SIT images are matched first and use their own data extremes; TMP, RTI and radiometric BMP
    // use the plain extremes; TXI uses the view range.
    if (image.gImageType == CurrentImage::Sit)
        return std::pair{ranges.gSitDataMin, ranges.gSitDataMax};
    // A BMP counts only when it is radiometric; a plain bitmap falls through to no bracket.
    const bool calibratedBitmap = FileFacts::hasExtension(image.gImagePath, QStringLiteral("BMP")) && image.gRadiometric;
    if (calibratedBitmap || image.gImageType == CurrentImage::Tmp || image.gImageType == CurrentImage::Rti)
        return std::pair{ranges.gDataMin, ranges.gDataMax};
    if (image.gImageType == CurrentImage::Txi)
        return std::pair{ranges.gViewLow, ranges.gViewHigh};
    return std::nullopt;
}

void hideBracket(ScaleLegend &legend)
{
    legend.upperEnd.visible = false;
    legend.lowerEnd.visible = false;
    legend.bracket.visible = false;
}

void placeBracket(ScaleLegend &legend, float lowEnd, float highEnd, double cold, double hot)
{
    const double low = lowEnd, high = highEnd;
    if (high < cold || low > hot) { // the whole image lies outside the shown range
        hideBracket(legend);
        return;
    }
    legend.bracket.visible = true;

    // Y grows downward. When the image minimum lies below the bar's low end, the bracket runs to
    // the bottom row without a mark. When it is equal, the mark sits on the bottom row. Otherwise
    // the bracket stops at the minimum's Y and the mark sits 15 twips below it.
    if (low > cold) {
        legend.bracket.y2 = ScaleLegend::BarBottomRow;
        legend.lowerEnd.visible = false;
    } else if (low == cold) {
        legend.bracket.y2 = ScaleLegend::BarBottomRow;
        legend.lowerEnd = {true, ScaleLegend::BarBottomRow, ScaleLegend::BarBottomRow};
    } else {
        legend.bracket.y2 = LegendY(cold, lowEnd, highEnd);
        const float y = *legend.bracket.y2 + ScaleLegend::EndMarkGap;
        legend.lowerEnd = {true, y, y};
    }

    // This mirrors the low end. Above the bar's top, the bracket runs to BarTop unmarked. An exact
    // match puts the mark at the top. Inside the bar, the mark sits 15 twips above the bracket's
    // end.
    if (high < hot) {
        legend.upperEnd.visible = false;
        legend.bracket.y1 = ScaleLegend::BarTop;
    } else if (high == hot) {
        legend.bracket.y1 = ScaleLegend::BarTop;
        legend.upperEnd = {true, ScaleLegend::BarTop, ScaleLegend::BarTop};
    } else {
        legend.bracket.y1 = LegendY(hot, lowEnd, highEnd);
        const float y = *legend.bracket.y1 - ScaleLegend::EndMarkGap;
        legend.upperEnd = {true, y, y};
    }
}

void writeTicks(ScaleLegend &legend, const ViewerState &state, ShownRange shown)
{
    // The end labels come from the scale texts, so they are in the display unit like the middle
    // and step labels.
    legend.labels[LowLabel] = oneDecimal(ParseNumber(state.gScaleBottomText));
    legend.labels[HighLabel] = oneDecimal(ParseNumber(state.gScaleTopText));
    legend.labels[MidLabel] = oneDecimal(shown.mid);
    // The range is cut into fifths on each side of the middle. Low 20, high 30 and mid 25 give
    // steps of 1, so elements 3..6 read 26..29 and elements 7..10 read 21..24.
    const float upperStep = (shown.high - shown.mid) / 5;
    for (int i = 3; i <= 6; ++i)
        legend.labels[i] = oneDecimal(float((i - 2) * upperStep + shown.mid));
    const float lowerStep = (shown.mid - shown.low) / 5;
    for (int i = 7; i <= 10; ++i)
        legend.labels[i] = oneDecimal(float((i - 6) * lowerStep + shown.low));
    legend.ticksVisible.fill(true);
}

} // namespace

float LegendY(double value, float low, float high)
{
    const float span = high - low;
    // Low maps to BarBottomRow and high to 4020 - 3825 = 195, the bar top. With low 20 and high
    // 30, the value 25 gives 2107.5.
    return float(ScaleLegend::BarBottomRow - (value - double(low)) / double(span) * ScaleLegend::BarSpan);
}

ScaleLegend ComputeScaleLegend(const ViewerState &state)
{
    ScaleLegend legend;
    const bool fahrenheit = state.gTempUnit == QLatin1String("F");
    const float bottom = float(ParseNumber(state.gScaleBottomText));
    const float top = float(ParseNumber(state.gScaleTopText));
    // Both ranges are kept: the Celsius one scales the bracket, and the one in the display unit
    // labels the ticks.
    ShownRange celsius, shownF;
    if (fahrenheit) {
        shownF = withMiddle(bottom, top);
        celsius = withMiddle(float(FToC(shownF.low)), float(FToC(shownF.high)));
    } else {
        celsius = withMiddle(bottom, top);
        shownF = withMiddle(float(CToF(celsius.low)), float(CToF(celsius.high)));
    }

    const float lowEnd = float(toOneDecimal(celsius.low));
    float highEnd = float(toOneDecimal(celsius.high));
    // For image types ordered after Jpeg, equal ends are opened by 0.1, so 25.0 and 25.0 become
    // 25.0 and 25.1.
    if (state.image.gImageType > CurrentImage::Jpeg && highEnd == lowEnd)
        highEnd = float(double(lowEnd) + 0.1);

    legend.lowBox = oneDecimal(ParseNumber(state.gScaleBottomText));
    legend.highBox = oneDecimal(ParseNumber(state.gScaleTopText));

    // The marked extremes are rounded to one decimal like the ends, so the equality cases in
    // placeBracket can match.
    if (const auto marked = markedRange(state))
        placeBracket(legend, lowEnd, highEnd, toOneDecimal(marked->first), toOneDecimal(marked->second));
    else
        hideBracket(legend);

    // With equal ends no labels are written, and every tick stays hidden from the zero-initialised
    // flags.
    if (highEnd != lowEnd)
        writeTicks(legend, state, fahrenheit ? shownF : celsius);
    return legend;
}

void UpdateScaleLegend(const ViewerState &state, DisplayView &view)
{
    // The camera range is written only into a panel that already shows text; an empty panel stays
    // empty.
    constexpr int CameraRangePanel = 5;
    if (!view.statusPanelText(CameraRangePanel).isEmpty())
        view.setStatusPanelText(CameraRangePanel,
                                CameraRangeText(state.image.gCamRangeLow, state.image.gCamRangeHigh, state.gTempUnit));
    view.showScaleLegend(ComputeScaleLegend(state));
}
