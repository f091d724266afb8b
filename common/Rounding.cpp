/*
 * Rounds halves to even and truncates to a clamped int; clamping comes before conversion, so no
 * out-of-range double is converted.
 */
#include "common/Rounding.h"

#include <cmath>

namespace {

int clampToInt(double wholeValue, int low, int high)
{
    if (wholeValue <= low)
        return low;
    if (wholeValue >= high)
        return high;
    return int(wholeValue);
}

} // namespace

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double nearest = std::round(value); // halves away from zero
    // Exact halves round value/2 and double it: 2.5 gives 2·round(1.25) = 2, 3.5 gives
    // 2·round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return nearest;
}

int TruncateToInt(double value, int low, int high)
{
    if (std::isnan(value))
        return low;
    return clampToInt(std::trunc(value), low, high);
}
