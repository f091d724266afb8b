#include "imaging/imagefiles/FrameRenderer.h"

#include "imaging/display/DisplayMapping.h"

#include "common/Rounding.h"

#include <algorithm>

namespace FrameRenderer {

float temperature(quint16 tenthsOfKelvin)
{
    return float(tenthsOfKelvin / 10.0 - 273.2);
}

Extremes extremes(const FrameImage &frame)
{
    return {temperature(frame.minimum()), temperature(frame.maximum())};
}

RenderedFrame render(const FrameImage &frame, float lo, float hi,
                     const std::function<void(int rowsDone, int rows)> &rowDone)
{
    RenderedFrame rendered;
    rendered.width = frame.width();
    rendered.height = frame.height();
    const std::size_t width = std::size_t(std::max(rendered.width, 0));
    rendered.temps.resize(width * std::size_t(std::max(rendered.height, 0)));
    rendered.rows.assign(std::size_t(std::max(rendered.height, 0)), RowBuffer(width, 0));

    const std::span<const quint16> values = frame.values();
    for (std::size_t k = 0; k < rendered.temps.size() && k < values.size(); ++k)
        rendered.temps[k] = temperature(values[k]);

    const bool hasScale = hi != lo;
    const float scale = hasScale ? float(255.0 / (double(hi) - double(lo))) : 0.0f;
    const float offset = float(0.0 - double(scale) * lo);
    // The display's row mapping does this same arithmetic a row of pixels at a time; a range
    // it cannot use (a scale beyond float) goes pixel by pixel as it always did.
    const DisplayMapping::Scale mapping = DisplayMapping::ScaleFor(lo, hi);
    for (int y = 0; y < rendered.height; ++y) {
        RowBuffer &row = rendered.rows[std::size_t(y)];
        if (mapping.usable) {
            DisplayMapping::MapRow(mapping, rendered.temps, rendered.width, y, rendered.width, row);
        } else if (hasScale) {
            const float *temps = rendered.temps.data() + std::size_t(y) * width;
            for (std::size_t x = 0; x < width; ++x)
                row[x] = RoundHalfEvenToInt(double(scale) * temps[x] + double(offset), 0, 255, 0);
        }
        if (rowDone)
            rowDone(y + 1, rendered.height);
    }
    return rendered;
}

} // namespace FrameRenderer
