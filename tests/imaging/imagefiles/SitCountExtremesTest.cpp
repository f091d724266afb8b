// The extremes of a SIT image found from its counts must be those that comparing each
// temperature with the measuring limits gives. The counts that count form a run whose ends
// lie at a limit or at the first or last count: every count alone, and blocks of the counts
// beside each end, are held against the plain comparison.
#include "imaging/imagefiles/SitCountExtremes.h"
#include "imaging/imagefiles/SitTemperatures.h"
#include "tests/platform/VectorWidths.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int LowestCount = -32768;
constexpr int HighestCount = 32767;

struct Case
{
    const char *name;
    float level;
    float sens;
    SitTemperatures::Limits limits;
};

const std::vector<Case> &cases()
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    static const std::vector<Case> table = {
        {"limits among the temperatures", 0.0f, 1.0f / 16, {-20.0f, 250.0f}},
        {"sens negative", 100.0f, -1.25f, {-20.0f, 250.0f}},
        {"limits exactly on temperatures", 0.0f, 0.25f, {-20.0f, 30.0f}},
        {"limits beyond every temperature", 0.0f, 0.01f, {-1000.0f, 1000.0f}},
        {"limits beyond every temperature, sens negative", 0.0f, -0.01f, {-inf, inf}},
        {"a limit beyond the temperatures, the other among them", 0.0f, 0.01f, {-1000.0f, 100.0f}},
        {"the other limit beyond them", 0.0f, -0.01f, {-100.0f, 1000.0f}},
        {"limits the wrong way round", 0.0f, 1.0f, {10.0f, -10.0f}},
        {"NaN limits", 0.0f, 1.0f, {nan, nan}},
        {"thousands of counts a temperature", 20.0f, 0x1p-20f, {20.001f, 20.02f}},
        {"zero sens inside the limits", 5.0f, 0.0f, {-20.0f, 250.0f}},
        {"zero sens above them", 300.0f, 0.0f, {-20.0f, 250.0f}},
    };
    return table;
}

struct Counted
{
    const char *name;
    SitTemperatures::Counting counting;
};

const Counted countings[] = {{"the viewer's counting", SitTemperatures::ViewerCounting},
                             {"the conversion's counting", SitTemperatures::ConversionCounting}};

// The extremes from 999 and -999 on, as the plain pass widens them by the temperature t.
void widenPlainly(float t, SitTemperatures::Limits limits, SitTemperatures::Counting counting, float &min, float &max)
{
    if (counting.eachExtremeItsOwnLimit) {
        if (t > max && t <= limits.upper)
            max = t;
        if (t < min && t >= limits.lower)
            min = t;
    } else if (!(t < limits.lower || t > limits.upper)) {
        if (t > max)
            max = t;
        if (t < min)
            min = t;
    }
}

// Whether a count's temperature counts for the minimum, and for the maximum.
std::pair<bool, bool> countsFor(const Case &c, SitTemperatures::Counting counting, int count)
{
    float min = 999, max = -999;
    widenPlainly(SitTemperatures::temperature(c.level, c.sens, count), c.limits, counting, min, max);
    return {min != 999, max != -999};
}

// The counts at which counting for an extreme begins or ends, their neighbours and the first
// and last counts with theirs.
std::set<int> countsAtTheEnds(const Case &c, SitTemperatures::Counting counting)
{
    std::set<int> ends;
    const auto near = [&](int count) {
        for (int k = count - 2; k <= count + 2; ++k) {
            if (k >= LowestCount && k <= HighestCount)
                ends.insert(k);
        }
    };
    near(LowestCount);
    near(HighestCount);
    for (int count = LowestCount + 1; count <= HighestCount; ++count) {
        if (countsFor(c, counting, count) != countsFor(c, counting, count - 1))
            near(count);
    }
    return ends;
}

TEST(SitCountExtremes, EachCountAloneGivesTheExtremesOfItsTemperature)
{
    for (const Case &c : cases()) {
        for (const Counted &counted : countings) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << counted.name);
            const SitCountExtremes none(c.level, c.sens, c.limits, counted.counting);
            for (int count = LowestCount; count <= HighestCount; ++count) {
                SitCountExtremes extremes = none;
                extremes.take(count);
                float min = 999, max = -999;
                extremes.finish(min, max);
                float plainMin = 999, plainMax = -999;
                widenPlainly(SitTemperatures::temperature(c.level, c.sens, count), c.limits, counted.counting,
                             plainMin, plainMax);
                ASSERT_EQ(min, plainMin) << "count " << count;
                ASSERT_EQ(max, plainMax) << "count " << count;
            }
        }
    }
}

// A block of one count, every fifth pixel from the third on holding the other.
QByteArray blockOf(int width, int height, int count, int other)
{
    QByteArray block;
    for (int k = 0; k < width * height; ++k) {
        const auto raw = std::uint16_t(std::int16_t(k % 5 == 2 ? other : count));
        block.append(char(raw >> 8));
        block.append(char(raw & 0xFF));
    }
    return block;
}

// The pixel loops of every vector width over blocks of the counts at and beside each end of
// the runs, each among its neighbour.
TEST(SitCountExtremes, PixelsAtTheEndsOfTheCountedRunGiveTheExtremesOfTheirTemperatures)
{
    constexpr int Width = 37, Height = 9;
    forEveryVectorWidth([&] {
        for (const Case &c : cases()) {
            for (const Counted &counted : countings) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << counted.name);
                const std::set<int> ends = countsAtTheEnds(c, counted.counting);
                for (int count : ends) {
                    for (int other : {count, count == HighestCount ? LowestCount : count + 1,
                                      count == LowestCount ? HighestCount : count - 1}) {
                        const QByteArray block = blockOf(Width, Height, count, other);
                        std::vector<float> temps;
                        float min = 999, max = -999;
                        SitTemperatures::readTemps(block, Width, Height, c.level, c.sens, c.limits, min, max, temps,
                                                   {}, counted.counting);
                        float plainMin = 999, plainMax = -999;
                        const int border = counted.counting.border;
                        for (int y = border; y < Height - border; ++y) {
                            for (int x = border; x < Width - border; ++x) {
                                const int k = y * Width + x;
                                const float t = SitTemperatures::temperature(c.level, c.sens, k % 5 == 2 ? other : count);
                                widenPlainly(t, c.limits, counted.counting, plainMin, plainMax);
                            }
                        }
                        ASSERT_EQ(min, plainMin) << "counts " << count << " and " << other;
                        ASSERT_EQ(max, plainMax) << "counts " << count << " and " << other;
                    }
                }
            }
        }
    });
}

} // namespace
