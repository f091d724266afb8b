#pragma once

struct ViewerState;
class DisplayView;

// Maps the current image's temperatures over lo … hi (°C) into palette-index rows and the
// view's picture, after writing the scale texts and redrawing the legend. Equal ends are
// opened up, and the corrected ends written back.
//
// ApplyDisplayRange maps every column only for TXI, SEQ, BMP and RTI paths; for others
// (TMP) the first 255 columns, as Viewer always has.
void ApplyDisplayRange(ViewerState &state, DisplayView &view, float &lo, float &hi);
void ApplyDisplayRangeAll(ViewerState &state, DisplayView &view, float &lo, float &hi);

// Flips the range mode (red: the stored shown range, green: the image's own minimum and
// maximum) and maps the image with the matching pair.
void ToggleRangeMode(ViewerState &state, DisplayView &view);
