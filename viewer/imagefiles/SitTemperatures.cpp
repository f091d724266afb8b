#include "viewer/imagefiles/SitTemperatures.h"

namespace SitTemperatures {

int rawValue(unsigned char b0, unsigned char b1)
{
    const int r = b0 * 256 + b1;
    return b0 >= 128 ? r - 65536 : r;
}

float temperature(float level, float sens, int raw)
{
    return float(double(level) + double(sens) * double(raw));
}

void readTemps(QByteArrayView pixels, int width, int height, float level, float sens, Limits limits, float &min,
               float &max, std::vector<float> &temps, const std::function<void(int row)> &rowDone)
{
    temps.assign(std::size_t(width) * std::size_t(height), 0.0f);
    const auto *bytes = reinterpret_cast<const unsigned char *>(pixels.data());
    std::size_t k = 0;
    for (int y = 0; y < height; ++y) {
        const bool rowCounts = y >= 3 && y <= height - 4;
        for (int x = 0; x < width; ++x, k += 2) {
            const float t = temperature(level, sens, rawValue(bytes[k], bytes[k + 1]));
            temps[std::size_t(y) * std::size_t(width) + std::size_t(x)] = t;
            if (!rowCounts || x < 3 || x > width - 4 || t < limits.lower || t > limits.upper)
                continue;
            if (t > max)
                max = t;
            if (t < min)
                min = t;
        }
        if (rowDone)
            rowDone(y + 1);
    }
}

} // namespace SitTemperatures
