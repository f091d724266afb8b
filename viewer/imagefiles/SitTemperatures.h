#pragma once

#include <QByteArrayView>

#include <functional>
#include <vector>

// The pixel block of a SIT file turned into temperatures.
namespace SitTemperatures {

// A raw count: two bytes, big-endian, signed.
int rawValue(unsigned char b0, unsigned char b1);

// T = level + sens × raw, in double precision, stored single.
float temperature(float level, float sens, int raw);

struct Limits
{
    float lower;
    float upper;
};

// Fills temps (width × height, row-major) from the pixel bytes, which must hold at least
// width × height × 2 bytes. Lowers min and raises max with every temperature that lies
// inside the measuring limits (both included) and at least three pixels from every edge.
// rowDone, when given, is told after each row (1-based count).
void readTemps(QByteArrayView pixels, int width, int height, float level, float sens, Limits limits, float &min,
               float &max, std::vector<float> &temps, const std::function<void(int row)> &rowDone = {});

} // namespace SitTemperatures
