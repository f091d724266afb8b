/*
 * Gives 2 raised to bitsPerPixel, times planes, as a float.
 */
#include "common/ColorCount.h"

#include <cmath>

float GetColorCount(int bitsPerPixel, int planes)
{
    return float(std::ldexp(1.0, bitsPerPixel) * planes);
}
