#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Rounding of computed values to whole numbers: to the nearest integer, halves to the
// even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// RoundHalfEven, clamped to low..high before it becomes an int; NaN gives whenNaN.
// Inline because the display maps every pixel through it.
inline int RoundHalfEvenToInt(double value, int low, int high, int whenNaN)
{
    if (std::isnan(value))
        return whenNaN;
    // Rounding and clamping to whole ends give the same result in either order; clamping
    // first keeps the conversion inside the int range.
    const double clamped = value <= low ? double(low) : value >= high ? double(high) : value;
#if defined(__SSE2__)
    // One conversion that rounds to nearest, halves to even, under the default rounding mode.
    return _mm_cvtsd_si32(_mm_set_sd(clamped));
#else
    return int(RoundHalfEven(clamped));
#endif
}

// The same with NaN giving low.
inline int RoundHalfEvenToInt(double value, int low, int high)
{
    return RoundHalfEvenToInt(value, low, high, low);
}

// Drops the fraction (towards zero), clamped to low..high before it becomes an int;
// NaN gives low.
int TruncateToInt(double value, int low, int high);
