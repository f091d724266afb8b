#pragma once

#include "imaging/display/DisplayMapping.h"

#include <array>
#include <cstdint>

// The counts of a SIT calibration whose palette index single precision alone gets wrong, so
// that a map of the counts can take the single-precision sum scale × t + offset of every
// other count without looking at it.
//
// The single sum gives the view's index unless it is exactly a half between 0 and 255 and the
// double sum rounds the other way (see DisplayMapping). With a finite level and sens the single
// sum never falls as the count rises (never rises, when sens and scale differ in sign): each
// rounding keeps the order. So the counts whose sum is a given half are one unbroken run,
// found by a search that starts where the straight line through the sums meets that half.
class SitHalfCounts
{
public:
    static constexpr int MostKept = 4;
    // A half that is the sum of more counts than this is left to the sums themselves.
    static constexpr int LongestRun = 64;

    // Not known: every sum is to be looked at.
    SitHalfCounts() = default;
    // Runs only where CpuFeatures::hasAvx2(): it takes the sums by the fused multiply-add.
    SitHalfCounts(float level, float sens, const DisplayMapping::Scale &scale);

    // False when the counts are not known: a level or sens that is no finite number, a scale
    // that is not usable, more than MostKept such counts, or a half that is the sum of many.
    bool known() const { return m_known; }
    int size() const { return m_size; }
    std::int16_t at(int i) const { return m_counts[std::size_t(i)]; }

private:
    static constexpr int Halves = 256; // 0.5 … 255.5, the last only to fill eight

    struct Guesses
    {
        alignas(32) int place[Halves];
        alignas(32) float sum[Halves];
        alignas(32) float sumBefore[Halves];
        std::uint8_t unsettled[Halves / 8]; // a bit for each half whose counts are still to be sought
    };

    float singleSum(int count) const;
    int viewIndex(int count) const;
    int countAt(int place) const;
    float sumAt(int place) const { return singleSum(countAt(place)); }
    int firstReaching(float half, int guess) const;
    void guessAll(Guesses &guesses) const;
    bool findAll();
    bool keep(int count);

    float m_level = 0;
    float m_sens = 0;
    DisplayMapping::Scale m_scale;
    double m_slope = 0; // of the straight line through the sums, per count
    double m_intercept = 0;
    bool m_rising = true; // places are counts; otherwise the counts from the highest down
    bool m_known = false;
    int m_size = 0;
    std::array<std::int16_t, MostKept> m_counts{};
};
