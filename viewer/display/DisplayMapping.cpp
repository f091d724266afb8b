#include "viewer/display/DisplayMapping.h"

#include "common/Rounding.h"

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

int PaletteIndex(const Scale &scale, float t)
{
    if (!scale.usable)
        return 0;
    return RoundHalfEvenToInt(double(scale.scale) * double(t) + double(scale.offset), 0, 255);
}

void MapRow(const Scale &scale, const std::vector<float> &temps, int width, int y, int columns, std::vector<int> &row)
{
    if (int(row.size()) < columns)
        row.resize(std::size_t(columns), 0);
    const std::size_t rowStart = std::size_t(y) * std::size_t(width);
    int previous = 0;
    for (int x = 0; x < columns; ++x) {
        const std::size_t k = rowStart + std::size_t(x);
        if (x < width && k < temps.size())
            previous = PaletteIndex(scale, temps[k]);
        row[std::size_t(x)] = previous;
    }
}

} // namespace DisplayMapping
