#pragma once

#include "imaging/state/CurrentImage.h"

#include "platform/FrameImage.h"

#include <functional>
#include <vector>

// A recording frame made ready for the view: temperatures and palette-index rows.
struct RenderedFrame
{
    int width = 0;
    int height = 0;
    std::vector<float> temps; // width × height, row-major, °C
    std::vector<RowBuffer> rows; // one per image row, palette indices 0..255
};

// Turns a frame of tenths of a kelvin into temperatures and maps them over a shown range
// to palette indices.
namespace FrameRenderer {

struct Extremes
{
    float min = 0; // °C
    float max = 0;
};

// T = v / 10 − 273.2, in double precision, stored single.
float temperature(quint16 tenthsOfKelvin);

// The frame's smallest and largest value, as temperatures.
Extremes extremes(const FrameImage &frame);

// Every pixel mapped with scale = 255 / (hi − lo) and offset = −scale × lo (both single
// precision), rounded halves to even and kept within 0..255. When the ends are equal no
// scale can be formed and every index is 0.
// rowDone, when given, is told after each row (1-based count).
RenderedFrame render(const FrameImage &frame, float lo, float hi,
                     const std::function<void(int rowsDone, int rows)> &rowDone = {});

// The same into rendered, whose memory is used again: the frames of a recording share one
// size, so a step from one to the next allocates nothing.
void renderInto(const FrameImage &frame, float lo, float hi, RenderedFrame &rendered,
                const std::function<void(int rowsDone, int rows)> &rowDone = {});

} // namespace FrameRenderer
