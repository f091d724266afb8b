#include "imaging/display/DisplayMapping.h"

#include "common/CpuFeatures.h"
#include "common/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// Four indices (0 … 255 each) stored as 32-bit integers or as bytes.
inline void storeFour(int *target, __m128i indices)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(target), indices);
}

inline void storeFour(unsigned char *target, __m128i indices)
{
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(indices, indices), indices));
    std::memcpy(target, &bytes, sizeof bytes);
}

// Eight indices (0 … 255 each) stored as 32-bit integers or as bytes.
__attribute__((target("avx2"))) inline void storeEight(int *target, __m256i indices)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(target), indices);
}

__attribute__((target("avx2"))) inline void storeEight(unsigned char *target, __m256i indices)
{
    const __m128i words = _mm_packs_epi32(_mm256_castsi256_si128(indices), _mm256_extracti128_si256(indices, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(target), _mm_packus_epi16(words, words));
}

// scale × t + offset rounded once to single precision and clamped to 0 … 255; the maximum
// with 0 takes the sum first so that NaN gives 0.
__attribute__((target("avx2,fma"))) inline __m256 clampedSingleAvx2(__m256 factor, __m256 offset, __m256 values)
{
    const __m256 v = _mm256_fmadd_ps(factor, values, offset);
    return _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
}

// All bits set in the lanes that hold exactly a half (k + 0.5): their fraction is 0.5.
__attribute__((target("avx2"))) inline __m256 onAHalfAvx2(__m256 clamped)
{
    return _mm256_cmp_ps(_mm256_sub_ps(clamped, _mm256_floor_ps(clamped)), _mm256_set1_ps(0.5f), _CMP_EQ_OQ);
}

// Single precision gives PaletteIndex's integer unless its sum is exactly a half. The fused
// multiply-add rounds the exact x = scale × t + offset once to the nearest float v, and the
// double sum lies within 2^-45 of x below 256. Every half below 2^23 is a float, so a v that
// is no half lies a float step or more from each half (at least 2^-24 from those in 0 … 255),
// and x within half a step of v: x and the double sum lie on v's side of every half and round
// to v's integer. If x ≤ 0 or x ≥ 255, both roundings stay on that side (rounding is monotone)
// and clamp to the same end; an x beyond the float range becomes ±infinity, which clamps as
// the huge double does; NaN clamps to 0 either way. Sixteen values (or the last eight) with a
// half among them go the double way.
template<typename Index>
__attribute__((target("avx2,fma"))) std::size_t mapAvx2(const Scale &scale, const float *source, std::size_t count,
                                                        Index *target)
{
    const __m256d factor = _mm256_set1_pd(scale.scale), offset = _mm256_set1_pd(scale.offset);
    const __m256 singleFactor = _mm256_set1_ps(scale.scale), singleOffset = _mm256_set1_ps(scale.offset);
    const auto doubleEight = [&](std::size_t x) __attribute__((target("avx2,fma"))) {
        storeFour(target + x, indicesAvx2(factor, offset, source + x));
        storeFour(target + x + 4, indicesAvx2(factor, offset, source + x + 4));
    };
    std::size_t x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m256 first = _mm256_loadu_ps(source + x), second = _mm256_loadu_ps(source + x + 8);
        const __m256 firstClamped = clampedSingleAvx2(singleFactor, singleOffset, first);
        const __m256 secondClamped = clampedSingleAvx2(singleFactor, singleOffset, second);
        const __m256 halves = _mm256_or_ps(onAHalfAvx2(firstClamped), onAHalfAvx2(secondClamped));
        if (_mm256_testz_ps(halves, halves)) {
            storeEight(target + x, _mm256_cvtps_epi32(firstClamped));
            storeEight(target + x + 8, _mm256_cvtps_epi32(secondClamped));
        } else {
            doubleEight(x);
            doubleEight(x + 8);
        }
    }
    if (x + 8 <= count) {
        const __m256 clamped = clampedSingleAvx2(singleFactor, singleOffset, _mm256_loadu_ps(source + x));
        const __m256 halves = onAHalfAvx2(clamped);
        if (_mm256_testz_ps(halves, halves))
            storeEight(target + x, _mm256_cvtps_epi32(clamped));
        else
            doubleEight(x);
        x += 8;
    }
    return x;
}

PYRELLE_AVX512_WARNINGS_OFF
// The product of two floats is exact in double (24 + 24 significant bits of 53, and no
// float squared leaves double's range), so the fused multiply-add rounds the same sum.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m256i
indicesAvx512(__m512d factor, __m512d offset, __m256 values)
{
    const __m512d v = _mm512_fmadd_pd(factor, _mm512_cvtps_pd(values), offset);
    return _mm512_cvtpd_epi32(_mm512_min_pd(_mm512_max_pd(v, _mm512_setzero_pd()), _mm512_set1_pd(255.0)));
}

__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m512i
indicesDoubleAvx512(__m512d factor, __m512d offset, __m512 values)
{
    const __m256i low = indicesAvx512(factor, offset, _mm512_castps512_ps256(values));
    const __m256i high = indicesAvx512(factor, offset, _mm512_extractf32x8_ps(values, 1));
    return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

// scale × t + offset rounded once to single precision and clamped to 0 … 255; the maximum
// with 0 takes the sum first so that NaN gives 0.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m512 clampedSingle(__m512 factor,
                                                                                          __m512 offset,
                                                                                          __m512 values)
{
    const __m512 v = _mm512_fmadd_ps(factor, values, offset);
    return _mm512_min_ps(_mm512_max_ps(v, _mm512_setzero_ps()), _mm512_set1_ps(255.0f));
}

// Sixteen indices (0 … 255 each) stored as 32-bit integers or as bytes.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline void storeSixteen(int *target, __m512i indices)
{
    _mm512_storeu_si512(target, indices);
}

__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline void storeSixteen(unsigned char *target,
                                                                                      __m512i indices)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(target), _mm512_cvtepi32_epi8(indices));
}

// The lanes within 2^-15 of a half, being at least 0.5 − 2^-15 from the nearest whole number.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __mmask16 nearAHalf(__m512 clamped)
{
    const __m512 fromWhole = _mm512_abs_ps(_mm512_reduce_ps(clamped, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
    return _mm512_cmp_ps_mask(fromWhole, _mm512_set1_ps(0.5f - 0x1p-15f), _CMP_GE_OQ);
}

// Single precision gives PaletteIndex's integer wherever the value lies clearly between two
// halves. Let x be the exact scale × t + offset; the fused multiply-add rounds it once. If
// x ≤ 0 or x ≥ 255, both roundings stay on that side (rounding is monotone) and clamp to the
// same end; an x beyond the float range becomes ±infinity, which clamps as the huge double
// does; NaN clamps to 0 either way. Otherwise the float is within 2^-17 of x (half a float
// step below 256) and the double within 2^-46, so a float farther than 2^-15 from every
// half lies on the same side of every half as the double, and both round to the same
// integer. Thirty-two values (or the last sixteen) with one nearer a half go the double way.
template<typename Index>
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) std::size_t mapAvx512(const Scale &scale,
                                                                                     const float *source,
                                                                                     std::size_t count, Index *target)
{
    const __m512d factor = _mm512_set1_pd(scale.scale), offset = _mm512_set1_pd(scale.offset);
    const __m512 singleFactor = _mm512_set1_ps(scale.scale), singleOffset = _mm512_set1_ps(scale.offset);
    std::size_t x = 0;
    for (; x + 32 <= count; x += 32) {
        const __m512 first = _mm512_loadu_ps(source + x), second = _mm512_loadu_ps(source + x + 16);
        const __m512 firstClamped = clampedSingle(singleFactor, singleOffset, first);
        const __m512 secondClamped = clampedSingle(singleFactor, singleOffset, second);
        if (_kortestz_mask16_u8(nearAHalf(firstClamped), nearAHalf(secondClamped))) {
            storeSixteen(target + x, _mm512_cvtps_epi32(firstClamped));
            storeSixteen(target + x + 16, _mm512_cvtps_epi32(secondClamped));
        } else {
            storeSixteen(target + x, indicesDoubleAvx512(factor, offset, first));
            storeSixteen(target + x + 16, indicesDoubleAvx512(factor, offset, second));
        }
    }
    if (x + 16 <= count) {
        const __m512 values = _mm512_loadu_ps(source + x);
        const __m512 clamped = clampedSingle(singleFactor, singleOffset, values);
        storeSixteen(target + x, nearAHalf(clamped) ? indicesDoubleAvx512(factor, offset, values)
                                                    : _mm512_cvtps_epi32(clamped));
        x += 16;
    }
    return x;
}
PYRELLE_AVX512_WARNINGS_ON

template<typename Index>
std::size_t mapSse2(const Scale &scale, const float *source, std::size_t count, Index *target)
{
    const __m128d factor = _mm_set1_pd(scale.scale), offset = _mm_set1_pd(scale.offset);
    const __m128d lowest = _mm_setzero_pd(), highest = _mm_set1_pd(255.0);
    const auto indices = [&](__m128 values) {
        const __m128d v = _mm_add_pd(_mm_mul_pd(factor, _mm_cvtps_pd(values)), offset);
        return _mm_cvtpd_epi32(_mm_min_pd(_mm_max_pd(v, lowest), highest));
    };
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128 values = _mm_loadu_ps(source + x);
        const __m128i low = indices(values), high = indices(_mm_movehl_ps(values, values));
        storeFour(target + x, _mm_unpacklo_epi64(low, high));
    }
    return x;
}
#endif

template<typename Index>
void mapValues(const Scale &scale, const float *source, std::size_t count, Index *target)
{
    std::size_t x = 0;
#if defined(__SSE2__)
    if (CpuFeatures::hasAvx512())
        x = mapAvx512(scale, source, count, target);
    else if (CpuFeatures::hasAvx2())
        x = mapAvx2(scale, source, count, target);
    else
        x = mapSse2(scale, source, count, target);
#endif
    for (; x < count; ++x)
        target[x] = Index(PaletteIndex(scale, source[x]));
}

} // namespace

void CorrectEqualEnds(float &lo, float &hi, double sliderMaximum)
{
    if (hi != lo)
        return;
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

void MapToBytes(const Scale &scale, const float *temps, std::size_t count, unsigned char *indices)
{
    if (!scale.usable) {
        std::fill_n(indices, count, 0);
        return;
    }
    // The vector forms read whole cache lines from the first one the values fill: a read that
    // straddles two lines takes longer. The few values before it go the plain way.
    constexpr std::size_t line = 64;
    const std::size_t head =
        std::min(count, (line - reinterpret_cast<std::uintptr_t>(temps) % line) % line / sizeof(float));
    for (std::size_t x = 0; x < head; ++x)
        indices[x] = static_cast<unsigned char>(PaletteIndex(scale, temps[x]));
    mapValues(scale, temps + head, count - head, indices + head);
}

} // namespace DisplayMapping
