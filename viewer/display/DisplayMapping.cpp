/*
 * Maps temperatures to palette indices 0 … 255 for display. CorrectEqualEnds widens equal ends so
 * that ScaleFor can build a linear scale and offset from them. MapRow applies that scale to one
 * row of a row-major temperature grid. It uses AVX2 or SSE2 lanes where available and PaletteIndex
 * for the rest, then pads any columns past the stored values.
 */
#include "viewer/display/DisplayMapping.h"

#include "common/CpuFeatures.h"
#include "common/Rounding.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace DisplayMapping {
namespace {

// The vector forms do PaletteIndex's operations in its order (a double product and sum,
// clamped to 0 … 255, converted under the default rounding mode, halves to even); a
// maximum with 0 turns NaN into 0 as PaletteIndex does. Each returns how many values it
// mapped; the rest go the plain way.
#if defined(__SSE2__)
__attribute__((target("avx2"))) inline __m128i indicesAvx2(__m256d factor, __m256d offset, const float *values)
{
    const __m256d v = _mm256_add_pd(_mm256_mul_pd(factor, _mm256_cvtps_pd(_mm_loadu_ps(values))), offset);
    return _mm256_cvtpd_epi32(_mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
}

// Maps eight values per pass as two four-lane conversions, so x is a multiple of 8: for count 21
// it maps 16 values and mapValues maps the last 5.
__attribute__((target("avx2"))) std::size_t mapAvx2(const Scale &scale, const float *source, std::size_t count,
                                                    int *target)
{
    const __m256d factor = _mm256_set1_pd(scale.scale), offset = _mm256_set1_pd(scale.offset);
    std::size_t x = 0;
    for (; x + 8 <= count; x += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x), indicesAvx2(factor, offset, source + x));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x + 4), indicesAvx2(factor, offset, source + x + 4));
    }
    return x;
}

std::size_t mapSse2(const Scale &scale, const float *source, std::size_t count, int *target)
{
    const __m128d factor = _mm_set1_pd(scale.scale), offset = _mm_set1_pd(scale.offset);
    const __m128d lowest = _mm_setzero_pd(), highest = _mm_set1_pd(255.0);
    // _mm_cvtpd_epi32 converts two doubles at a time, so each group of four floats is split: the
    // low pair goes directly, the high pair is moved down by _mm_movehl_ps, and _mm_unpacklo_epi64
    // joins both results into four ints.
    const auto indices = [&](__m128 values) {
        const __m128d v = _mm_add_pd(_mm_mul_pd(factor, _mm_cvtps_pd(values)), offset);
        return _mm_cvtpd_epi32(_mm_min_pd(_mm_max_pd(v, lowest), highest));
    };
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128 values = _mm_loadu_ps(source + x);
        const __m128i low = indices(values), high = indices(_mm_movehl_ps(values, values));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x), _mm_unpacklo_epi64(low, high));
    }
    return x;
}
#endif

void mapValues(const Scale &scale, const float *source, std::size_t count, int *target)
{
    std::size_t x = 0;
#if defined(__SSE2__)
    // AVX2 is chosen at run time; SSE2 needs no check because this branch is compiled only where
    // SSE2 is a baseline.
    x = CpuFeatures::hasAvx2() ? mapAvx2(scale, source, count, target) : mapSse2(scale, source, count, target);
#endif
    for (; x < count; ++x)
        target[x] = PaletteIndex(scale, source[x]);
}

} // namespace

void CorrectEqualEnds(float &lo, float &hi, double sliderMaximum)
{
    if (hi != lo)
        return;
    // Equal ends get a 0.1 span so that ScaleFor has something to divide by: 20 and 20 become 20
    // and 20.1. With a slider maximum of 20.05, they become 19.95 and 20.05.
    hi = float(double(lo) + 0.1);
    const float maximum = float(sliderMaximum);
    if (maximum < hi) {
        hi = maximum;
        lo = float(double(hi) - 0.1);
    }
}

Scale ScaleFor(float lo, float hi)
{
    const double span = double(hi) - double(lo);
    Scale s;
    // Maps lo to 0 and hi to 255. For lo 20 and hi 30, scale is 25.5 and offset −510, so 25 gives
    // 127.5, which rounds to 128. A zero or overflowing span leaves usable false.
    s.scale = float(255.0 / span);
    s.offset = float(0.0 - double(s.scale) * double(lo));
    s.usable = span != 0 && std::isfinite(s.scale) && std::isfinite(s.offset);
    return s;
}

void MapRow(const Scale &scale, const std::vector<float> &temps, int width, int y, int columns, std::vector<int> &row)
{
    if (columns <= 0)
        return;
    if (int(row.size()) < columns)
        row.resize(std::size_t(columns), 0);
    const std::size_t rowStart = std::size_t(y) * std::size_t(width);
    const std::size_t stored = rowStart < temps.size() ? temps.size() - rowStart : 0;
    // Maps the least of the requested columns, the row width and the values stored from rowStart.
    // A row wholly past the data maps nothing, and its columns are then all 0.
    const std::size_t mapped = std::min({std::size_t(columns), std::size_t(std::max(width, 0)), stored});
    const float *source = temps.data() + (stored ? rowStart : 0);
    int *target = row.data();
    if (scale.usable) {
        mapValues(scale, source, mapped, target);
    } else {
        std::fill_n(target, mapped, 0);
    }
    // Pixels without a temperature repeat the index before them.
    const int previous = mapped ? target[mapped - 1] : 0;
    std::fill(target + mapped, target + columns, previous);
}

} // namespace DisplayMapping
