#pragma once

#include <QByteArrayView>

#include <functional>
#include <vector>

// The pixel block of a SIT file turned into temperatures.
namespace SitTemperatures {

// A raw count: two bytes, big-endian, signed. Inline, as the pixel loop calls it per pixel.
inline int rawValue(unsigned char b0, unsigned char b1)
{
    const int r = b0 * 256 + b1;
    return b0 >= 128 ? r - 65536 : r;
}

// T = level + sens × raw, in double precision, stored single.
inline float temperature(float level, float sens, int raw)
{
    return float(double(level) + double(sens) * double(raw));
}

struct Limits
{
    float lower;
    float upper;
};

// Fills temps (width × height, row-major, reusing its memory) from the pixel bytes, which must hold at least
// width × height × 2 bytes. Lowers min and raises max with every temperature that lies
// inside the measuring limits (both included) and at least three pixels from every edge.
// rowDone, when given, is told after each row (1-based count).
void readTemps(QByteArrayView pixels, int width, int height, float level, float sens, Limits limits, float &min,
               float &max, std::vector<float> &temps, const std::function<void(int row)> &rowDone = {});

} // namespace SitTemperatures
