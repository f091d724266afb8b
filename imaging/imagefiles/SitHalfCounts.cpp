#include "imaging/imagefiles/SitHalfCounts.h"

#include "imaging/imagefiles/SitCountExtremes.h"
#include "imaging/imagefiles/SitTemperatures.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

constexpr int LowestCount = -32768;
constexpr int HighestCount = 32767;
constexpr int HighestIndex = 255;

} // namespace

SitHalfCounts::SitHalfCounts(float level, float sens, const DisplayMapping::Scale &scale)
    : m_level(level)
    , m_sens(sens)
    , m_scale(scale)
{
    if (!SitCountExtremes::applies(level, sens) || !scale.usable)
        return;
    m_slope = double(scale.scale) * double(sens);
    m_intercept = double(scale.scale) * double(level) + double(scale.offset);
    m_rising = !(m_slope < 0);
    m_known = findAll();
}

#if defined(__SSE2__)
// The count's temperature as SitTemperatures makes it, then scale × t + offset rounded once to
// single, as the fused multiply-add of the 256-bit forms does.
__attribute__((target("fma"))) float SitHalfCounts::singleSum(int count) const
{
    return __builtin_fmaf(m_scale.scale, SitTemperatures::temperature(m_level, m_sens, count), m_scale.offset);
}

int SitHalfCounts::viewIndex(int count) const
{
    return DisplayMapping::PaletteIndex(m_scale, SitTemperatures::temperature(m_level, m_sens, count));
}

// Places run over the counts in the order in which their sums never fall.
int SitHalfCounts::countAt(int place) const
{
    return m_rising ? place : LowestCount + HighestCount - place;
}

// The first place whose sum reaches half; one past the highest when none does. From the
// guess the search steps away, doubling its step, until the sums on both sides of the place
// are known, then halves the gap between them.
int SitHalfCounts::firstReaching(float half, int guess) const
{
    int below = guess - 1; // LowestCount - 1 stands for no place, as HighestCount + 1 does above
    int reaching = guess;
    int step = 1;
    if (sumAt(guess) >= half) {
        while (below >= LowestCount && sumAt(below) >= half) {
            reaching = below;
            below = reaching - step;
            step *= 2;
        }
        below = std::max(below, LowestCount - 1);
    } else {
        below = guess;
        reaching = guess + 1;
        while (reaching <= HighestCount && sumAt(reaching) < half) {
            below = reaching;
            reaching = below + step;
            step *= 2;
        }
        reaching = std::min(reaching, HighestCount + 1);
    }
    while (reaching - below > 1) {
        const int middle = below + (reaching - below) / 2;
        (sumAt(middle) >= half ? reaching : below) = middle;
    }
    return reaching;
}

// The line's guess at the first place whose sum reaches each half, and the sums there and
// one place before, eight halves at a time; the same sums as singleSum's, each step being the
// one of the 256-bit forms (the temperature's double sum takes its exact product).
__attribute__((target("avx2,fma"))) void SitHalfCounts::guessAll(Guesses &guesses) const
{
    const double slope = m_rising ? m_slope : -m_slope;
    const double intercept = m_rising ? m_intercept : m_intercept - m_slope;
    const __m256d inverseSlope = _mm256_set1_pd(1.0 / slope), intercepts = _mm256_set1_pd(intercept);
    const __m256d lowestGuess = _mm256_set1_pd(LowestCount + 1), highestGuess = _mm256_set1_pd(HighestCount);
    const __m256i toCounts = _mm256_set1_epi32(m_rising ? 0 : -1); // count = −1 − place = ~place
    const __m256d levels = _mm256_set1_pd(m_level), factors = _mm256_set1_pd(m_sens);
    const __m256 scales = _mm256_set1_ps(m_scale.scale), offsets = _mm256_set1_ps(m_scale.offset);
    const auto fourPlaces = [&](__m128 halves) __attribute__((target("avx2,fma"))) {
        const __m256d place = _mm256_mul_pd(_mm256_sub_pd(_mm256_cvtps_pd(halves), intercepts), inverseSlope);
        // The maximum first: it takes a NaN guess to the lowest place.
        return _mm256_cvtpd_epi32(
            _mm256_min_pd(_mm256_max_pd(_mm256_ceil_pd(place), lowestGuess), highestGuess));
    };
    const auto fourSums = [&](__m128i counts) __attribute__((target("avx2,fma"))) {
        return _mm256_cvtpd_ps(_mm256_fmadd_pd(factors, _mm256_cvtepi32_pd(counts), levels));
    };
    const auto sums = [&](__m256i places) __attribute__((target("avx2,fma"))) {
        const __m256i counts = _mm256_xor_si256(places, toCounts);
        const __m256 t = _mm256_set_m128(fourSums(_mm256_extracti128_si256(counts, 1)),
                                         fourSums(_mm256_castsi256_si128(counts)));
        return _mm256_fmadd_ps(scales, t, offsets);
    };
    const __m256 lowestSum = _mm256_set1_ps(sumAt(LowestCount)), highestSum = _mm256_set1_ps(sumAt(HighestCount));
    for (int k = 0; k < Halves; k += 8) {
        const __m256i eight = _mm256_add_epi32(_mm256_set1_epi32(k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256 halves = _mm256_add_ps(_mm256_cvtepi32_ps(eight), _mm256_set1_ps(0.5f));
        const __m256i places = _mm256_set_m128i(fourPlaces(_mm256_extractf128_ps(halves, 1)),
                                                fourPlaces(_mm256_castps256_ps128(halves)));
        const __m256 sum = sums(places), sumBefore = sums(_mm256_sub_epi32(places, _mm256_set1_epi32(1)));
        // No count's sum is the half when it lies outside all sums, or when the sums step over
        // it at the guessed place.
        const __m256 outside = _mm256_or_ps(_mm256_cmp_ps(halves, lowestSum, _CMP_LT_OQ),
                                            _mm256_cmp_ps(halves, highestSum, _CMP_GT_OQ));
        const __m256 steppedOver =
            _mm256_and_ps(_mm256_cmp_ps(sumBefore, halves, _CMP_LT_OQ), _mm256_cmp_ps(sum, halves, _CMP_GT_OQ));
        guesses.unsettled[k / 8] = std::uint8_t(~_mm256_movemask_ps(_mm256_or_ps(outside, steppedOver)));
        _mm256_store_si256(reinterpret_cast<__m256i *>(guesses.place + k), places);
        _mm256_store_ps(guesses.sum + k, sum);
        _mm256_store_ps(guesses.sumBefore + k, sumBefore);
    }
}

// Single precision alone rounds the half k + 0.5 to the even one of k and k + 1; each count
// whose sum is such a half and whose view index is the other one is kept.
bool SitHalfCounts::findAll()
{
    Guesses guesses;
    guessAll(guesses);
    for (int k = 0; k < HighestIndex; ++k) {
        if (!(guesses.unsettled[k / 8] >> (k % 8) & 1))
            continue;
        const float half = float(k) + 0.5f;
        int place = guesses.place[k];
        if (!(guesses.sumBefore[k] < half && guesses.sum[k] >= half))
            place = firstReaching(half, place);
        for (int run = 0; place <= HighestCount && sumAt(place) == half; ++place, ++run) {
            if (run == LongestRun)
                return false;
            const int count = countAt(place);
            if (viewIndex(count) != k + k % 2 && !keep(count))
                return false;
        }
    }
    return true;
}

#else
bool SitHalfCounts::findAll()
{
    return false; // no fused multiply-add to take the sums by
}
#endif

bool SitHalfCounts::keep(int count)
{
    if (m_size == MostKept)
        return false;
    m_counts[std::size_t(m_size++)] = std::int16_t(count);
    return true;
}
