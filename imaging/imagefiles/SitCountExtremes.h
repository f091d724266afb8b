#pragma once

#include "imaging/imagefiles/SitTemperatures.h"

#include <cstdint>

// The extremes of a SIT image's counted temperatures, found from the raw counts rather than
// from the temperatures. With a finite level and sens, T = level + sens × count never falls
// as the count rises (never rises, for a negative sens): each rounding keeps the order. So
// the counts whose temperatures count for an extreme are one unbroken run of counts, and the
// lowest temperature is that of the lowest such count (the highest, for a negative sens).
//
// The pixel loops keep, per 16-bit lane, the least of count − aboveKey and of belowKey −
// count, in wrapping arithmetic. The first is the count's distance above the low end of its
// run with the sign bit flipped, so that a signed minimum takes the least distance, and a
// count outside the run lies farther than the run is long; the second is the same below the
// high end. Integer minimums of the counts as they come from the file cost a fraction of
// comparing every temperature with the limits.
class SitCountExtremes
{
public:
    static constexpr int Lanes = 16;
    static constexpr std::int16_t NoCount = 0x7FFF; // the farthest distance: never below a counted one

    // Whether the counts can stand for the temperatures: level and sens finite.
    static bool applies(float level, float sens);

    SitCountExtremes(float level, float sens, SitTemperatures::Limits limits, SitTemperatures::Counting counting);

    std::int16_t aboveKey() const { return m_aboveKey; }
    std::int16_t belowKey() const { return m_belowKey; }

    // A counted pixel's count, the plain way.
    void take(int count);

    // Lowers min and raises max by the counted temperatures, as comparing each would. Only
    // when at least one pixel was counted: a lane that saw no count says the run's far end.
    void finish(float &min, float &max) const;

    alignas(32) std::int16_t fromLow[Lanes]; // count − aboveKey, least so far
    alignas(32) std::int16_t fromHigh[Lanes]; // belowKey − count, least so far

private:
    struct Run
    {
        int first; // first > last: no count
        int last;
    };

    int lowestCount() const;
    int highestCount() const;

    float m_level;
    float m_sens;
    Run m_lowRun; // the run whose lowest count is wanted
    Run m_highRun; // the run whose highest count is wanted
    bool m_lowGivesMin; // the lowest count gives the minimum (sens not negative)
    std::int16_t m_aboveKey;
    std::int16_t m_belowKey;
};
