/*
 * Turns a frame's stored tenths of a kelvin into Celsius temperatures and into 0 … 255 palette
 * indices. It builds both row by row and reports progress after each row.
 */
#include "viewer/imagefiles/FrameRenderer.h"

#include "common/Rounding.h"

namespace FrameRenderer {

float temperature(quint16 tenthsOfKelvin)
{
    // 2932 tenths of a kelvin give 293.2 − 273.2 = 0.0 °C.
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
    rendered.temps.resize(std::size_t(rendered.width) * std::size_t(rendered.height));
    rendered.rows.assign(std::size_t(rendered.height), RowBuffer(std::size_t(rendered.width), 0));

    // With equal ends there is no scale: temperatures are still filled in, but every index stays
    // 0.
    const bool hasScale = hi != lo;
    const float scale = hasScale ? float(255.0 / (double(hi) - double(lo))) : 0.0f;
    const float offset = float(0.0 - double(scale) * lo);
    for (int y = 0; y < rendered.height; ++y) {
        RowBuffer &row = rendered.rows[std::size_t(y)];
        for (int x = 0; x < rendered.width; ++x) {
            const float t = temperature(frame.value(x, y));
            rendered.temps[std::size_t(y) * std::size_t(rendered.width) + std::size_t(x)] = t;
            if (hasScale)
                row[std::size_t(x)] = RoundHalfEvenToInt(double(scale) * t + double(offset), 0, 255, 0);
        }
        // Called after each row with the rows done so far, ending with (height, height).
        if (rowDone)
            rowDone(y + 1, rendered.height);
    }
    return rendered;
}

} // namespace FrameRenderer
