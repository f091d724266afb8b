#pragma once

#include "common/Rounding.h"

#include <QRect>

#include <climits>

// The windows keep their geometry in twips, as the program always has; the screen shows
// 15 twips per pixel.
namespace Twips {

inline constexpr int perPixel = 15;

// Twips to whole pixels, halves to even.
inline int toPixels(double twips)
{
    return RoundHalfEvenToInt(twips / perPixel, INT_MIN / 2, INT_MAX / 2, 0);
}

inline int fromPixels(int pixels)
{
    return pixels * perPixel;
}

inline QRect rect(double left, double top, double width, double height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

} // namespace Twips
