#pragma once

#include <cmath>

// The palette index of the temperature t over lo … hi straight from the arithmetic, as the
// viewer is to give it: the scale 255 / (hi − lo) and the offset −scale × lo each stored
// single, scale × t + offset in double precision, halves to even by the school method (not
// by the rounding mode), held within 0 … 255; 0 for no span, a scale or offset that is no
// finite number, and NaN.
inline int plainPaletteIndex(float lo, float hi, float t)
{
    const double span = double(hi) - double(lo);
    const float scale = float(255.0 / span);
    const float offset = float(0.0 - double(scale) * double(lo));
    if (span == 0 || !std::isfinite(scale) || !std::isfinite(offset))
        return 0;
    const double value = double(scale) * double(t) + double(offset);
    if (std::isnan(value))
        return 0;
    double whole = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        whole = 2.0 * std::round(value / 2.0);
    if (whole <= 0)
        return 0;
    if (whole >= 255)
        return 255;
    return int(whole);
}
