#include "viewer/imagefiles/SitTemperatures.h"

namespace SitTemperatures {
namespace {

constexpr int Border = 3; // pixels at each edge left out of the extremes

void convertRow(const unsigned char *bytes, int width, float level, float sens, float *row)
{
    for (int x = 0; x < width; ++x)
        row[x] = temperature(level, sens, rawValue(bytes[2 * x], bytes[2 * x + 1]));
}

void widenExtremes(const float *row, int width, Limits limits, float &min, float &max)
{
    for (int x = Border; x <= width - 1 - Border; ++x) {
        const float t = row[x];
        if (t < limits.lower || t > limits.upper)
            continue;
        if (t > max)
            max = t;
        if (t < min)
            min = t;
    }
}

} // namespace

void readTemps(QByteArrayView pixels, int width, int height, float level, float sens, Limits limits, float &min,
               float &max, std::vector<float> &temps, const std::function<void(int row)> &rowDone)
{
    // Every value is written below, so a buffer kept from an earlier image needs no clearing.
    temps.resize(std::size_t(width) * std::size_t(height));
    const auto *bytes = reinterpret_cast<const unsigned char *>(pixels.data());
    for (int y = 0; y < height; ++y) {
        float *row = temps.data() + std::size_t(y) * std::size_t(width);
        convertRow(bytes + std::size_t(y) * std::size_t(width) * 2, width, level, sens, row);
        if (y >= Border && y <= height - 1 - Border)
            widenExtremes(row, width, limits, min, max);
        if (rowDone)
            rowDone(y + 1);
    }
}

} // namespace SitTemperatures
