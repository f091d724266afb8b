#include "imaging/imagefiles/SitIndices.h"

#include "imaging/imagefiles/SitHalfCounts.h"
#include "imaging/imagefiles/SitTemperatures.h"

#include "common/CpuFeatures.h"

#include <QByteArrayView>

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace SitIndices {
namespace {

// One pixel the plain way: its temperature as SitTemperatures makes it, mapped as
// DisplayMapping maps it.
unsigned char plainIndex(const unsigned char *pixel, float level, float sens, const DisplayMapping::Scale &scale)
{
    const float t = SitTemperatures::temperature(level, sens, SitTemperatures::rawValue(pixel[0], pixel[1]));
    return static_cast<unsigned char>(DisplayMapping::PaletteIndex(scale, t));
}

#if defined(__SSE2__)
// How the 256-bit form tells the pixels whose single-precision sum may not give the view's
// index: by the sum, exactly a half (the plain test); by the count, one of the few found
// beforehand (SitHalfCounts); or not at all, when no count is one.
enum class Check { Sums, Counts, Nothing };

// Sixteen pixels at a time, their indices stored thirty-two at a time, through the steps of
// the two 256-bit forms, SitTemperatures' conversion and then DisplayMapping's mapping, one
// after the other in registers. Each step gives its plain counterpart's value bit for bit, for
// the reasons given beside those forms: the temperature a fused multiply-add in double rounded
// once to single (with SingleSums, one single fused multiply-add, which rounds the same exact
// sum); the index the single sum's integer unless that sum is exactly a half the double sum
// rounds the other way, where the double sum decides for the sixteen. Returns how many pixels
// it mapped; the rest go the plain way.
template<bool SingleSums, Check check>
__attribute__((target("avx2,fma"))) std::size_t mapAvx2(const unsigned char *pixels, std::size_t count, float level,
                                                        float sens, const DisplayMapping::Scale &scale,
                                                        const SitHalfCounts &halfCounts, unsigned char *indices)
{
    const __m256i bigEndian = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, //
                                               1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    const __m256d levels = _mm256_set1_pd(level), factors = _mm256_set1_pd(sens);
    const __m256 levelsSingle = _mm256_set1_ps(level), factorsSingle = _mm256_set1_ps(sens);
    const __m256d scaleDouble = _mm256_set1_pd(scale.scale), offsetDouble = _mm256_set1_pd(scale.offset);
    const __m256 scaleSingle = _mm256_set1_ps(scale.scale), offsetSingle = _mm256_set1_ps(scale.offset);
    const auto temperatures = [&](__m128i eightCounts) __attribute__((target("avx2,fma"))) {
        const __m256i wide = _mm256_cvtepi16_epi32(eightCounts);
        if constexpr (SingleSums) {
            return _mm256_fmadd_ps(factorsSingle, _mm256_cvtepi32_ps(wide), levelsSingle); // 16 bits: exact
        } else {
            const auto four = [&](__m128i counts) __attribute__((target("avx2,fma"))) {
                return _mm256_cvtpd_ps(_mm256_fmadd_pd(factors, _mm256_cvtepi32_pd(counts), levels));
            };
            return _mm256_set_m128(four(_mm256_extracti128_si256(wide, 1)), four(_mm256_castsi256_si128(wide)));
        }
    };
    // Only the top end is clamped here. Below 0 the integer is negative, and minus infinity
    // and NaN (kept by the minimum as its second operand) give the lowest integer; the
    // saturating packs of sixteenWords and storeThirtyTwo make 0 of them all, as clamping to
    // 0 first would.
    const auto clampedSingle = [&](__m256 t) __attribute__((target("avx2,fma"))) {
        const __m256 v = _mm256_fmadd_ps(scaleSingle, t, offsetSingle);
        return _mm256_min_ps(_mm256_set1_ps(255.0f), v);
    };
    const auto onAHalf = [&](__m256 clamped) __attribute__((target("avx2"))) {
        return _mm256_cmp_ps(_mm256_sub_ps(clamped, _mm256_floor_ps(clamped)), _mm256_set1_ps(0.5f), _CMP_EQ_OQ);
    };
    const auto doubleEight = [&](__m256 t) __attribute__((target("avx2"))) {
        const auto four = [&](__m128 values) __attribute__((target("avx2"))) {
            const __m256d v = _mm256_add_pd(_mm256_mul_pd(scaleDouble, _mm256_cvtps_pd(values)), offsetDouble);
            return _mm256_cvtpd_epi32(_mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
        };
        return _mm256_set_m128i(four(_mm256_extractf128_ps(t, 1)), four(_mm256_castps256_ps128(t)));
    };
    // Sixteen indices (0 … 255 each), eight in each argument, as 16-bit words in the order
    // 0-3, 8-11 | 4-7, 12-15; storeThirtyTwo puts two such in order.
    const auto sixteenWords = [&](__m256i first, __m256i second) __attribute__((target("avx2"))) {
        return _mm256_packs_epi32(first, second);
    };
    // Thirty-two indices, as sixteenWords gives them, stored as bytes in their order.
    const auto storeThirtyTwo = [&](unsigned char *target, __m256i low, __m256i high) __attribute__((target("avx2"))) {
        const __m256i bytes = _mm256_packus_epi16(low, high);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(target),
                            _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
    };
    // The counts found beforehand, the first repeated where there are fewer.
    __m256i halfCount[SitHalfCounts::MostKept];
    for (int i = 0; i < SitHalfCounts::MostKept; ++i)
        halfCount[i] = _mm256_set1_epi16(halfCounts.at(i < halfCounts.size() ? i : 0));
    const auto single = [&](__m256i sixteen, __m256 firstSums, __m256 secondSums) __attribute__((target("avx2"))) {
        if constexpr (check == Check::Sums) {
            const __m256 halves = _mm256_or_ps(onAHalf(firstSums), onAHalf(secondSums));
            return bool(_mm256_testz_ps(halves, halves));
        } else if constexpr (check == Check::Counts) {
            __m256i found = _mm256_cmpeq_epi16(sixteen, halfCount[0]);
            for (int i = 1; i < SitHalfCounts::MostKept; ++i)
                found = _mm256_or_si256(found, _mm256_cmpeq_epi16(sixteen, halfCount[i]));
            return bool(_mm256_testz_si256(found, found));
        } else {
            return true;
        }
    };
    const auto sixteenIndices = [&](std::size_t x) __attribute__((target("avx2,fma"))) {
        const __m256i sixteen =
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(pixels + 2 * x)), bigEndian);
        const __m256 first = temperatures(_mm256_castsi256_si128(sixteen));
        const __m256 second = temperatures(_mm256_extracti128_si256(sixteen, 1));
        const __m256 firstSums = clampedSingle(first), secondSums = clampedSingle(second);
        if (single(sixteen, firstSums, secondSums))
            return sixteenWords(_mm256_cvtps_epi32(firstSums), _mm256_cvtps_epi32(secondSums));
        return sixteenWords(doubleEight(first), doubleEight(second));
    };
    std::size_t x = 0;
    for (; x + 32 <= count; x += 32)
        storeThirtyTwo(indices + x, sixteenIndices(x), sixteenIndices(x + 16));
    return x;
}
#endif

// Without the 256-bit forms: the conversion's and the mapping's own narrower forms, a stretch
// of pixels at a time through temperatures kept in the nearest cache.
std::size_t mapThroughTemperatures(const unsigned char *pixels, std::size_t count, float level, float sens,
                                   const DisplayMapping::Scale &scale, unsigned char *indices)
{
    constexpr std::size_t Stretch = 4096;
    thread_local std::vector<float> temps;
    for (std::size_t x = 0; x < count; x += Stretch) {
        const std::size_t stretch = std::min(Stretch, count - x);
        // A stretch read as one row has no pixel inside the border: no extreme is sought.
        float min = 999, max = -999;
        SitTemperatures::readTemps(QByteArrayView(pixels + 2 * x, qsizetype(2 * stretch)), int(stretch), 1, level,
                                   sens, {}, min, max, temps);
        DisplayMapping::MapToBytes(scale, temps.data(), stretch, indices + x);
    }
    return count;
}

#if defined(__SSE2__)
template<bool SingleSums>
std::size_t mapAvx2Checking(const unsigned char *pixels, std::size_t count, float level, float sens,
                            const DisplayMapping::Scale &scale, unsigned char *indices)
{
    // Finding the counts costs about as much as mapping a few thousand pixels by their sums.
    constexpr std::size_t FewestForCounts = 4096;
    const SitHalfCounts halfCounts = count >= FewestForCounts ? SitHalfCounts(level, sens, scale) : SitHalfCounts();
    const auto map = !halfCounts.known()     ? mapAvx2<SingleSums, Check::Sums>
                     : halfCounts.size() > 0 ? mapAvx2<SingleSums, Check::Counts>
                                             : mapAvx2<SingleSums, Check::Nothing>;
    return map(pixels, count, level, sens, scale, halfCounts, indices);
}
#endif

// Maps as many pixels as the widest form available takes.
std::size_t mapVectors(const unsigned char *pixels, std::size_t count, float level, float sens,
                       const DisplayMapping::Scale &scale, unsigned char *indices)
{
#if defined(__SSE2__)
    if (CpuFeatures::hasAvx2())
        return (SitTemperatures::sumsExactInDouble(level, sens) ? mapAvx2Checking<true> : mapAvx2Checking<false>)(
            pixels, count, level, sens, scale, indices);
#endif
    return mapThroughTemperatures(pixels, count, level, sens, scale, indices);
}

} // namespace

void map(const unsigned char *pixels, std::size_t count, float level, float sens, const DisplayMapping::Scale &scale,
         unsigned char *indices)
{
    if (!scale.usable) {
        std::fill_n(indices, count, 0);
        return;
    }
    for (std::size_t x = mapVectors(pixels, count, level, sens, scale, indices); x < count; ++x)
        indices[x] = plainIndex(pixels + 2 * x, level, sens, scale);
}

} // namespace SitIndices
