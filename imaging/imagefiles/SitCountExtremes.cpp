#include "imaging/imagefiles/SitCountExtremes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int LowestCount = -32768;
constexpr int HighestCount = 32767;
constexpr int None = HighestCount + 1;

// The first count at which test turns true, when it is false below some count and true from
// there on (None when it never is).
template<typename Test>
int firstWhere(Test test)
{
    int low = LowestCount, high = None; // the answer lies in low … high
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (test(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

std::int16_t signFlipped(int count)
{
    return std::int16_t(std::uint16_t(std::uint16_t(count) ^ 0x8000u));
}

// The distance that a lane's least value stands for: the value with its sign bit flipped.
int distanceOf(std::int16_t least)
{
    return int(std::uint16_t(std::uint16_t(least) ^ 0x8000u));
}

} // namespace

bool SitCountExtremes::applies(float level, float sens)
{
    return std::isfinite(level) && std::isfinite(sens);
}

SitCountExtremes::SitCountExtremes(float level, float sens, SitTemperatures::Limits limits,
                                   SitTemperatures::Counting counting)
    : m_level(level)
    , m_sens(sens)
{
    const auto t = [&](int count) { return SitTemperatures::temperature(level, sens, count); };
    // Whether a temperature counts against each limit, as the plain pass compares it: for
    // the viewer a NaN limit leaves everything in, for the conversion it keeps everything out.
    const bool eachOwn = counting.eachExtremeItsOwnLimit;
    const auto aboveLower = [&](int count) { return eachOwn ? t(count) >= limits.lower : !(t(count) < limits.lower); };
    const auto belowUpper = [&](int count) { return eachOwn ? t(count) <= limits.upper : !(t(count) > limits.upper); };
    const auto notAboveLower = [&](int count) { return !aboveLower(count); };
    const auto notBelowUpper = [&](int count) { return !belowUpper(count); };
    const bool rising = !(sens < 0);
    const Run lowerRun = rising ? Run{firstWhere(aboveLower), HighestCount}
                                : Run{LowestCount, firstWhere(notAboveLower) - 1};
    const Run upperRun = rising ? Run{LowestCount, firstWhere(notBelowUpper) - 1}
                                : Run{firstWhere(belowUpper), HighestCount};
    const Run both{std::max(lowerRun.first, upperRun.first), std::min(lowerRun.last, upperRun.last)};
    const Run minRun = eachOwn ? lowerRun : both;
    const Run maxRun = eachOwn ? upperRun : both;
    m_lowGivesMin = rising;
    m_lowRun = rising ? minRun : maxRun;
    m_highRun = rising ? maxRun : minRun;
    m_aboveKey = signFlipped(m_lowRun.first);
    m_belowKey = signFlipped(m_highRun.last);
    std::fill_n(fromLow, Lanes, NoCount);
    std::fill_n(fromHigh, Lanes, NoCount);
}

void SitCountExtremes::take(int count)
{
    fromLow[0] = std::min(fromLow[0], std::int16_t(std::uint16_t(std::uint16_t(count) - std::uint16_t(m_aboveKey))));
    fromHigh[0] = std::min(fromHigh[0], std::int16_t(std::uint16_t(std::uint16_t(m_belowKey) - std::uint16_t(count))));
}

int SitCountExtremes::lowestCount() const
{
    const int distance = distanceOf(*std::min_element(fromLow, fromLow + Lanes));
    if (m_lowRun.first > m_lowRun.last || distance > m_lowRun.last - m_lowRun.first)
        return None;
    return m_lowRun.first + distance;
}

int SitCountExtremes::highestCount() const
{
    const int distance = distanceOf(*std::min_element(fromHigh, fromHigh + Lanes));
    if (m_highRun.first > m_highRun.last || distance > m_highRun.last - m_highRun.first)
        return None;
    return m_highRun.last - distance;
}

void SitCountExtremes::finish(float &min, float &max) const
{
    const int lowest = lowestCount(), highest = highestCount();
    const int minCount = m_lowGivesMin ? lowest : highest;
    const int maxCount = m_lowGivesMin ? highest : lowest;
    if (minCount != None) {
        const float t = SitTemperatures::temperature(m_level, m_sens, minCount);
        if (t < min)
            min = t;
    }
    if (maxCount != None) {
        const float t = SitTemperatures::temperature(m_level, m_sens, maxCount);
        if (t > max)
            max = t;
    }
}
