/*
 * Works out the range panel's limits from an image's data range and shown range, then shows the
 * panel with those limits as texts in the current unit and as the slider's ends.
 */
#include "imaging/imagefiles/RangePanel.h"

#include "imaging/display/ScaleTexts.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/state/ViewerState.h"

#include "common/Rounding.h"

#include <cmath>

RangePanelScale RangePanelScaleFor(float dataMin, float dataMax, float viewLow, float viewHigh)
{
    double lo = dataMin < viewLow ? dataMin : viewLow;
    double hi = dataMax > viewHigh ? dataMax : viewHigh;
    // Example: data 10 to 30 and view 15 to 40 give lo 10 and hi 40. The half width of 30 is 15,
    // halved to 7.5 and truncated to 7, so the panel runs from 3 to 47.
    const double margin = std::trunc(RoundHalfEven((hi - lo) * 0.5) / 2);
    lo -= margin;
    hi += margin;
    return {lo, hi};
}

void SetUpRangePanel(const ViewerState &state, ImageView &view, float dataMin, float dataMax, float viewLow,
                     float viewHigh)
{
    const RangePanelScale scale = RangePanelScaleFor(dataMin, dataMax, viewLow, viewHigh);
    view.setRangePanelVisible(true);
    view.setRangePanelTexts(DisplayTemperatureText(scale.hi, state.gTempUnit),
                            DisplayTemperatureText(scale.lo, state.gTempUnit));
    // The slider gets the widened limits as its ends and the unwidened data and view ranges as its
    // marks.
    view.setRangeSlider(scale.lo, scale.hi, dataMin, dataMax, viewLow, viewHigh);
}
