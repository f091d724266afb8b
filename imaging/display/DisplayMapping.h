#pragma once

#include "common/Rounding.h"

#include <vector>

// The arithmetic of mapping temperatures to palette indices over a shown range lo … hi:
// lo gives index 0, hi index 255, values between a linear share, values beyond the
// nearer end.
namespace DisplayMapping {

// Equal ends open up by 0.1 °C (above lo, or below the range slider's maximum when lo + 0.1
// would pass it). Differing ends, even inverted ones, stay as they are.
void CorrectEqualEnds(float &lo, float &hi, double sliderMaximum);

struct Scale
{
    float scale = 0; // 255 / (hi − lo)
    float offset = 0; // −scale × lo
    bool usable = false; // false when the span is zero or not a number: every index 0
};

Scale ScaleFor(float lo, float hi);

// scale × t + offset in double precision, halves to even, clamped to 0 … 255. Inline
// because every pixel passes through it.
inline int PaletteIndex(const Scale &scale, float t)
{
    if (!scale.usable)
        return 0;
    return RoundHalfEvenToInt(double(scale.scale) * double(t) + double(scale.offset), 0, 255);
}

// Maps columns 0 … columns − 1 of one image row of temps (width values per row) into row.
// Pixels without a temperature repeat the index before them.
void MapRow(const Scale &scale, const std::vector<float> &temps, int width, int y, int columns, std::vector<int> &row);

// The indices of count temperatures from temps on, one byte each, for an 8-bit picture.
void MapToBytes(const Scale &scale, const float *temps, std::size_t count, unsigned char *indices);

} // namespace DisplayMapping
