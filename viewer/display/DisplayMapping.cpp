#include "viewer/display/DisplayMapping.h"

#include "common/Rounding.h"

#include <algorithm>
#include <cmath>

namespace DisplayMapping {

void CorrectEqualEnds(float &lo, float &hi, double sliderMaximum)
{
    if (hi != lo)
        return;
    hi = float(double(lo) + 0.1);
    const float maximum = float(sliderMaximum);
    if (maximum < hi) {
        hi = maximum;
        lo = float(double(hi) - 0.1);
    }
}

Scale ScaleFor(float lo, float hi)
{
    const double span = double(hi) - double(lo);
    Scale s;
    s.scale = float(255.0 / span);
    s.offset = float(0.0 - double(s.scale) * double(lo));
    s.usable = span != 0 && std::isfinite(s.scale) && std::isfinite(s.offset);
    return s;
}

void MapRow(const Scale &scale, const std::vector<float> &temps, int width, int y, int columns, std::vector<int> &row)
{
    if (columns <= 0)
        return;
    if (int(row.size()) < columns)
        row.resize(std::size_t(columns), 0);
    const std::size_t rowStart = std::size_t(y) * std::size_t(width);
    const std::size_t stored = rowStart < temps.size() ? temps.size() - rowStart : 0;
    const std::size_t mapped = std::min({std::size_t(columns), std::size_t(std::max(width, 0)), stored});
    const float *source = temps.data() + (stored ? rowStart : 0);
    int *target = row.data();
    if (scale.usable) {
        for (std::size_t x = 0; x < mapped; ++x)
            target[x] = PaletteIndex(scale, source[x]);
    } else {
        std::fill_n(target, mapped, 0);
    }
    // Pixels without a temperature repeat the index before them.
    const int previous = mapped ? target[mapped - 1] : 0;
    std::fill(target + mapped, target + columns, previous);
}

} // namespace DisplayMapping
