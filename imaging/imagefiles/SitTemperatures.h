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

// Whether level + sens × count is exact in double for every 16-bit count: then rounding the
// exact sum once to single, as a single-precision fused multiply-add does, gives temperature().
bool sumsExactInDouble(float level, float sens);

struct Limits
{
    float lower;
    float upper;
};

// Which temperatures count in the extremes.
struct Counting
{
    int border; // pixels at each edge left out
    // False: a temperature counts only inside both measuring limits, both included (a NaN
    // limit leaves everything in). True: the maximum takes no temperature above the upper
    // limit and the minimum none below the lower one, each against its own limit.
    bool eachExtremeItsOwnLimit;
};

// Viewer's open of a SIT image: a border of three pixels left out, both limits.
inline constexpr Counting ViewerCounting{3, false};
// The download's conversion: every pixel counts, the border included, each extreme against
// its own limit.
inline constexpr Counting ConversionCounting{0, true};

// Fills temps (width × height, row-major, reusing its memory) from the pixel bytes, which must hold at least
// width × height × 2 bytes. Lowers min and raises max with every temperature that counts.
// rowDone, when given, is told after each row (1-based count).
void readTemps(QByteArrayView pixels, int width, int height, float level, float sens, Limits limits, float &min,
               float &max, std::vector<float> &temps, const std::function<void(int row)> &rowDone = {},
               Counting counting = ViewerCounting);

} // namespace SitTemperatures
