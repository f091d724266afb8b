#pragma once

class ImageView;
struct ViewerState;

// The scale of the range panel for an image's data range and shown range: the wider of
// the two, opened by a margin of a quarter of its width (halves to even, then halved
// toward zero) on each side.
struct RangePanelScale
{
    double lo;
    double hi;
};

RangePanelScale RangePanelScaleFor(float dataMin, float dataMax, float viewLow, float viewHigh);

// Shows and sets the range panel (slider and its two limit boxes) for a radiometric image.
void SetUpRangePanel(const ViewerState &state, ImageView &view, float dataMin, float dataMax, float viewLow,
                     float viewHigh);
