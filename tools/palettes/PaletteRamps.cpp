#include "tools/palettes/PaletteRamps.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace PaletteRamps {
namespace {

struct Stop
{
    double at; // 0 = cold end, 1 = hot end
    int red;
    int green;
    int blue;
};

int lerp(int from, int to, double t)
{
    return int(std::lround(from + (to - from) * t));
}

// A smooth ramp through the stops, which must start at 0 and end at 1.
Palette gradient(std::initializer_list<Stop> stopList)
{
    const std::vector<Stop> stops(stopList);
    Palette palette{};
    for (int e = 0; e < EntryCount; ++e) {
        const double at = e / double(EntryCount - 1);
        std::size_t k = 1;
        while (k + 1 < stops.size() && stops[k].at < at)
            ++k;
        const Stop &a = stops[k - 1];
        const Stop &b = stops[k];
        const double t = b.at > a.at ? std::clamp((at - a.at) / (b.at - a.at), 0.0, 1.0) : 1.0;
        palette[e] = colourValue(lerp(a.red, b.red, t), lerp(a.green, b.green, t), lerp(a.blue, b.blue, t));
    }
    return palette;
}

// The same ramp held flat in a number of equal bands, as clinical and banded palettes show.
Palette banded(const Palette &smooth, int bands)
{
    Palette palette{};
    for (int e = 0; e < EntryCount; ++e) {
        const int band = e * bands / EntryCount;
        const int centre = std::min(EntryCount - 1, (band * EntryCount + EntryCount / 2) / bands);
        palette[e] = smooth[centre];
    }
    return palette;
}

// A grey ramp on the cold side that turns into a rainbow for the hottest share.
Palette greyThenRainbow(double rainbowShare)
{
    const double g = 1.0 - rainbowShare;
    const double step = rainbowShare / 5.0;
    return gradient({{0.0, 0, 0, 0},
                     {g, 200, 200, 200},
                     {g + 0.0001, 40, 0, 160},
                     {g + step, 0, 60, 255},
                     {g + 2 * step, 0, 200, 200},
                     {g + 3 * step, 0, 210, 0},
                     {g + 4 * step, 255, 230, 0},
                     {1.0, 255, 0, 0}});
}

Palette grayScale()
{
    Palette palette{};
    for (int e = 0; e < EntryCount; ++e)
        palette[e] = colourValue(e, e, e);
    return palette;
}

Palette brightness()
{
    Palette palette{};
    for (int e = 0; e < EntryCount; ++e) {
        const int v = int(std::lround(255.0 * std::sqrt(e / 255.0)));
        palette[e] = colourValue(v, v, std::min(255, v * 9 / 8));
    }
    return palette;
}

// Fine: the hue turns four times while the brightness rises, so small steps show as colour.
Palette fine()
{
    const Palette cycle = gradient({{0.0, 0, 0, 255}, {0.25, 0, 255, 255}, {0.5, 0, 255, 0}, {0.75, 255, 255, 0}, {1.0, 255, 0, 0}});
    Palette palette{};
    for (int e = 0; e < EntryCount; ++e) {
        const int inCycle = (e * 4) % EntryCount;
        const double light = 0.25 + 0.75 * e / 255.0;
        const std::uint32_t c = cycle[inCycle];
        palette[e] = colourValue(int(std::lround((c & 0xFF) * light)), int(std::lround(((c >> 8) & 0xFF) * light)),
                                 int(std::lround(((c >> 16) & 0xFF) * light)));
    }
    return palette;
}

Palette rainbow()
{
    return gradient({{0.0, 60, 0, 90}, {0.15, 0, 0, 255}, {0.35, 0, 200, 255}, {0.5, 0, 220, 0}, {0.68, 255, 255, 0},
                     {0.85, 255, 90, 0}, {1.0, 255, 0, 0}});
}

} // namespace

PaletteSet buildPalettes()
{
    PaletteSet set{};
    set[0] = grayScale();
    // NIMBREX: storm-cloud blues lifting into a pale sky.
    set[1] = gradient({{0.0, 10, 10, 40}, {0.3, 40, 50, 140}, {0.55, 120, 80, 190}, {0.8, 230, 150, 200}, {1.0, 255, 250, 245}});
    // SHINE: deep blue through teal to a golden shine.
    set[2] = gradient({{0.0, 0, 0, 0}, {0.25, 0, 20, 120}, {0.5, 0, 140, 150}, {0.78, 240, 190, 40}, {1.0, 255, 255, 230}});
    // RAIN6482: a rainbow held in 32 flat bands.
    set[3] = banded(rainbow(), 32);
    // RAIN: blue to red through cyan, green and yellow.
    set[4] = gradient({{0.0, 0, 0, 160}, {0.25, 0, 160, 255}, {0.5, 0, 220, 60}, {0.75, 255, 230, 0}, {1.0, 255, 0, 0}});
    // PRISM2: the spectrum twice, the second pass brighter.
    set[5] = gradient({{0.0, 80, 0, 120}, {0.1, 0, 0, 220}, {0.2, 0, 200, 0}, {0.3, 230, 230, 0}, {0.4, 240, 0, 0},
                       {0.5, 150, 80, 255}, {0.6, 80, 120, 255}, {0.7, 80, 255, 80}, {0.8, 255, 255, 100}, {0.9, 255, 120, 80},
                       {1.0, 255, 255, 255}});
    // SATURN: dusky violet through the planet's ochre bands to cream.
    set[6] = gradient({{0.0, 20, 5, 30}, {0.3, 90, 50, 60}, {0.55, 170, 120, 60}, {0.8, 225, 195, 120}, {1.0, 255, 245, 215}});
    set[7] = brightness();
    set[8] = fine();
    // HOT METAL: dark red glowing through orange and yellow to white heat.
    set[9] = gradient({{0.0, 0, 0, 0}, {0.35, 150, 0, 0}, {0.6, 240, 110, 0}, {0.85, 255, 230, 60}, {1.0, 255, 255, 255}});
    // HOT IRON: the classic iron bow: blue-black, violet, red, orange, yellow, white.
    set[10] = gradient({{0.0, 0, 0, 0}, {0.15, 30, 0, 100}, {0.35, 140, 0, 150}, {0.55, 220, 50, 40}, {0.75, 250, 150, 0},
                        {0.9, 255, 230, 60}, {1.0, 255, 255, 255}});
    // HOT IRON 2: the iron bow with a longer dark start and a pale yellow end.
    set[11] = gradient({{0.0, 0, 0, 20}, {0.25, 60, 0, 110}, {0.45, 170, 0, 110}, {0.65, 235, 80, 0}, {0.85, 255, 190, 20},
                        {1.0, 255, 255, 160}});
    // FIRE: black, red, orange, yellow.
    set[12] = gradient({{0.0, 0, 0, 0}, {0.4, 200, 0, 0}, {0.75, 255, 140, 0}, {1.0, 255, 255, 0}});
    set[13] = rainbow();
    set[14] = greyThenRainbow(1.0 / 2.0);
    set[15] = greyThenRainbow(1.0 / 3.0);
    set[16] = greyThenRainbow(1.0 / 4.0);
    // MEDICAL1: a clinical scale of 16 flat steps from black through blue, green, yellow and red to white.
    set[17] = banded(gradient({{0.0, 0, 0, 0}, {0.2, 0, 0, 200}, {0.4, 0, 190, 190}, {0.55, 0, 200, 0}, {0.7, 255, 255, 0},
                               {0.85, 255, 0, 0}, {1.0, 255, 255, 255}}),
                      16);
    return set;
}

QByteArray encodePaletteFile(const PaletteSet &palettes)
{
    QByteArray bytes;
    bytes.reserve(FileSize);
    for (const Palette &palette : palettes) {
        for (std::uint32_t value : palette) {
            for (int shift = 0; shift < 32; shift += 8)
                bytes.append(char((value >> shift) & 0xFF));
        }
    }
    return bytes;
}

} // namespace PaletteRamps
