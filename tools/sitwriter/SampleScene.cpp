#include "tools/sitwriter/SampleScene.h"

#include <cmath>
#include <cstdint>

namespace {

// A small fixed-seed generator for the wall's texture, the same on every machine.
class SceneNoise
{
public:
    double next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(m_state >> 11) / double(1ULL << 53) - 0.5;
    }

private:
    std::uint64_t m_state = 0x5EED5EEDULL;
};

double pipe(double y, double centre, double radius, double surface, double wall)
{
    const double d = std::fabs(y - centre) / radius;
    if (d >= 1.3)
        return wall;
    if (d >= 1.0) // warm air just around the pipe
        return wall + (surface - wall) * 0.25 * (1.3 - d) / 0.3;
    return wall + (surface - wall) * std::sqrt(1.0 - d * d * 0.6);
}

} // namespace

SitFileContents sampleScene()
{
    SitFileContents sit;
    sit.id = "PYRL 3.50 ";
    sit.lowerLimit = -20.0;
    sit.upperLimit = 250.0;
    sit.level = -40.0;
    sit.sens = 1.0 / 256.0; // exact in the camera's fixed point
    sit.dispLevel = 38.0;
    sit.dispSpan = 6.0; // shown 14 … 62 °C
    sit.emis100 = 94;
    sit.date = "240612";
    sit.time = "143027";
    sit.comment = QStringLiteral("Boiler room, north wall: feed pipe and junction box");
    sit.memo = QStringLiteral("Sample image");

    SceneNoise noise;
    for (int y = 0; y < SitFileContents::Height; ++y) {
        for (int x = 0; x < SitFileContents::Width; ++x) {
            // Wall: warmer towards the ceiling, cooler near the floor and the left corner.
            double t = 17.5 + 4.0 * (1.0 - y / 239.0) + 1.5 * std::min(1.0, x / 60.0);
            t += noise.next() * 0.3;
            t = pipe(y, 95.0, 14.0, 57.0 - x * 0.02, t); // feed pipe, cooling along its run
            t = pipe(y, 175.0, 10.0, 36.0 + x * 0.01, t); // return pipe
            // Junction box on the feed pipe with a hot terminal.
            if (x >= 206 && x <= 246 && y >= 40 && y <= 80)
                t = std::max(t, 31.0 + noise.next() * 0.2);
            const double dx = x - 226.0, dy = y - 62.0;
            t += 52.0 * std::exp(-(dx * dx + dy * dy) / (2.0 * 7.0 * 7.0));
            sit.setTemperature(x, y, t);
        }
    }
    return sit;
}
