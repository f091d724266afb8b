/*
 * Converts temperatures to raw counts by inverting the linear calibration, for single pixels and
 * for the whole image.
 */
#include "tools/sitwriter/SitFileContents.h"

#include <algorithm>
#include <cmath>

std::int16_t SitFileContents::rawFor(double t) const
{
    if (sens == 0)
        return 0;
    const double r = std::round((t - level) / sens);
    return std::int16_t(std::clamp(r, -32768.0, 32767.0));
}

void SitFileContents::fill(double t)
{
    std::fill(raw.begin(), raw.end(), rawFor(t));
}
