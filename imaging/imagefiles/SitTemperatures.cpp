#include "imaging/imagefiles/SitTemperatures.h"

#include "imaging/imagefiles/SitCountExtremes.h"

#include "common/CpuFeatures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace SitTemperatures {
namespace {

// Sixteen running extremes, one per vector lane, over the counted temperatures of a row;
// independent lanes keep the processor from waiting on one minimum after another. A
// temperature outside the limits becomes NaN, which never wins as the first operand of a
// vector minimum or maximum, just as a NaN from the file never wins a comparison.
struct Lanes
{
    static constexpr int Count = 16;
    alignas(64) float min[Count];
    alignas(64) float max[Count];
};

// The vector forms below give temperature()'s value bit for bit: the SSE2 form does its very
// operations in the same order (a double product, a double sum, one rounding to single), the
// wider ones the same with the sum rounded as said beside them. Each returns how many pixels
// it converted; the rest go the plain way.
#if defined(__SSE2__)
// All bits set in the lanes of columns x … x + 15 whose counts are not taken: those outside
// border … width − border − 1.
struct UncountedColumns
{
    UncountedColumns(int x, int width, int border)
    {
        for (int lane = 0; lane < SitCountExtremes::Lanes; ++lane)
            lanes[lane] = x + lane < border || x + lane >= width - border ? -1 : 0;
    }

    alignas(32) std::int16_t lanes[SitCountExtremes::Lanes];
};

// A fused multiply-add rounds once where temperature() rounds the product and then the sum;
// the two agree because the product is exact in double: a float's 24 significant bits times
// a 16-bit count need at most 40 of double's 53.
__attribute__((target("avx2,fma"))) inline __m128 temperaturesAvx2(__m256d levels, __m256d factors, __m128i counts)
{
    return _mm256_cvtpd_ps(_mm256_fmadd_pd(factors, _mm256_cvtepi32_pd(counts), levels));
}

// The temperatures of a row 16 at a time and, when counts are given, the counts of its
// columns border … width − border − 1 taken in the same step, while they are in a register.
// SingleSums is for a level and sens whose sums are exact in double: rounding the exact sum
// once to single, as the single-precision fused multiply-add does, then gives what rounding
// the double sum does.
template<bool SingleSums>
__attribute__((target("avx2,fma"))) int convertAvx2(const unsigned char *bytes, int width, float level, float sens,
                                                    float *row, SitCountExtremes *counts, int border)
{
    const __m256d levels = _mm256_set1_pd(level), factors = _mm256_set1_pd(sens);
    const __m256 levelsSingle = _mm256_set1_ps(level), factorsSingle = _mm256_set1_ps(sens);
    const __m256i bigEndian = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, //
                                               1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    const __m256i noCount = _mm256_set1_epi16(SitCountExtremes::NoCount);
    const __m256i aboveKey = _mm256_set1_epi16(counts ? counts->aboveKey() : 0);
    const __m256i belowKey = _mm256_set1_epi16(counts ? counts->belowKey() : 0);
    __m256i fromLow = noCount, fromHigh = noCount;
    if (counts) {
        fromLow = _mm256_load_si256(reinterpret_cast<const __m256i *>(counts->fromLow));
        fromHigh = _mm256_load_si256(reinterpret_cast<const __m256i *>(counts->fromHigh));
    }
    const auto eight = [&](__m128i eightCounts, float *target) __attribute__((target("avx2,fma"))) {
        if constexpr (SingleSums) {
            const __m256 exact = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(eightCounts)); // 16 bits: exact
            _mm256_storeu_ps(target, _mm256_fmadd_ps(factorsSingle, exact, levelsSingle));
        } else {
            const __m256i wide = _mm256_cvtepi16_epi32(eightCounts);
            const __m128 low = temperaturesAvx2(levels, factors, _mm256_castsi256_si128(wide));
            const __m128 high = temperaturesAvx2(levels, factors, _mm256_extracti128_si256(wide, 1));
            _mm256_storeu_ps(target, _mm256_set_m128(high, low));
        }
    };
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i sixteen =
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + 2 * x)), bigEndian);
        eight(_mm256_castsi256_si128(sixteen), row + x);
        eight(_mm256_extracti128_si256(sixteen, 1), row + x + 8);
        if (!counts)
            continue;
        __m256i above = _mm256_sub_epi16(sixteen, aboveKey), below = _mm256_sub_epi16(belowKey, sixteen);
        if (x < border || x + 16 > width - border) {
            const UncountedColumns uncounted(x, width, border);
            const __m256i outside = _mm256_load_si256(reinterpret_cast<const __m256i *>(uncounted.lanes));
            above = _mm256_blendv_epi8(above, noCount, outside);
            below = _mm256_blendv_epi8(below, noCount, outside);
        }
        fromLow = _mm256_min_epi16(fromLow, above);
        fromHigh = _mm256_min_epi16(fromHigh, below);
    }
    if (counts) {
        _mm256_store_si256(reinterpret_cast<__m256i *>(counts->fromLow), fromLow);
        _mm256_store_si256(reinterpret_cast<__m256i *>(counts->fromHigh), fromHigh);
    }
    return x;
}

PYRELLE_AVX512_WARNINGS_OFF
// A fused multiply-add rounds once where the AVX2 form rounds the product and then the sum;
// the two agree because the product is exact in double: a float's 24 significant bits times
// a 16-bit count need at most 40 of double's 53.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m256
temperaturesAvx512(__m512d levels, __m512d factors, __m256i counts)
{
    return _mm512_cvtpd_ps(_mm512_fmadd_pd(factors, _mm512_cvtepi32_pd(counts), levels));
}

// Sixteen counts from 32 big-endian bytes, as 32-bit integers.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m512i countsAvx512(const unsigned char *bytes)
{
    const __m256i bigEndian = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, //
                                               1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    return _mm512_cvtepi16_epi32(
        _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes)), bigEndian));
}

// Bits first to end - 1 of a 16-bit mask, each bound clamped to 0…16.
inline __mmask16 bitsBetween(int first, int end)
{
    const auto below = [](int n) { return n <= 0 ? 0u : n >= 16 ? 0xFFFFu : (1u << n) - 1; };
    return __mmask16(below(end) & ~below(first));
}

// The temperatures of a row 16 at a time, and, when lanes are given, the running extremes
// of its counted columns (border to width − border) in the same step, while the values are
// in a register. All sixteen lanes fit one register; a column not counted, or outside the
// limits that count for an extreme, leaves that extreme's lane as it is (a masked minimum or
// maximum), and a NaN that counts never wins, being the first operand. SingleSums is for a
// level and sens whose sums are exact in double: rounding the exact sum once to single, as the
// single-precision fused multiply-add does, then gives what rounding the double sum does.
template <bool SingleSums, bool EachOwnLimit>
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) int
convertAvx512(const unsigned char *bytes, int width, float level, float sens, float *row, Limits limits, int border,
              Lanes *lanes)
{
    const __m512d levels = _mm512_set1_pd(level), factors = _mm512_set1_pd(sens);
    const __m512 levelsSingle = _mm512_set1_ps(level), factorsSingle = _mm512_set1_ps(sens);
    const __m512 lower = _mm512_set1_ps(limits.lower), upper = _mm512_set1_ps(limits.upper);
    const __m512 uncounted = _mm512_castsi512_ps(_mm512_set1_epi32(-1));
    __m512 min = lanes ? _mm512_load_ps(lanes->min) : uncounted;
    __m512 max = lanes ? _mm512_load_ps(lanes->max) : uncounted;
    // Two pairs of running extremes, so that each block of sixteen waits on none of the last.
    __m512 otherMin = min, otherMax = max;
    const auto sixteen = [&](int x, __m512 &runningMin, __m512 &runningMax)
                             __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) {
        const __m512i counts = countsAvx512(bytes + 2 * x);
        __m512 t;
        if constexpr (SingleSums) {
            t = _mm512_fmadd_ps(factorsSingle, _mm512_cvtepi32_ps(counts), levelsSingle); // counts exact: 16 bits
        } else {
            const __m256 low = temperaturesAvx512(levels, factors, _mm512_castsi512_si256(counts));
            const __m256 high = temperaturesAvx512(levels, factors, _mm512_extracti64x4_epi64(counts, 1));
            t = _mm512_insertf32x8(_mm512_castps256_ps512(low), high, 1);
        }
        _mm512_storeu_ps(row + x, t);
        if (lanes) {
            const __mmask16 inside = x < border || x + 16 > width - border
                                         ? bitsBetween(border - x, width - border - x)
                                         : __mmask16(0xFFFF);
            if constexpr (EachOwnLimit) {
                // The minimum takes none below the lower limit, the maximum none above the upper.
                const __mmask16 countedForMin = _mm512_mask_cmp_ps_mask(inside, t, lower, _CMP_GE_OQ);
                const __mmask16 countedForMax = _mm512_mask_cmp_ps_mask(inside, t, upper, _CMP_LE_OQ);
                runningMin = _mm512_mask_min_ps(runningMin, countedForMin, t, runningMin);
                runningMax = _mm512_mask_max_ps(runningMax, countedForMax, t, runningMax);
            } else {
                // Not below the lower limit and not above the upper one (NaN is neither).
                const __mmask16 counted = _mm512_mask_cmp_ps_mask(
                    _mm512_mask_cmp_ps_mask(inside, t, lower, _CMP_NLT_UQ), t, upper, _CMP_NGT_UQ);
                runningMin = _mm512_mask_min_ps(runningMin, counted, t, runningMin);
                runningMax = _mm512_mask_max_ps(runningMax, counted, t, runningMax);
            }
        }
    };
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        sixteen(x, min, max);
        sixteen(x + 16, otherMin, otherMax);
    }
    if (x + 16 <= width) {
        sixteen(x, min, max);
        x += 16;
    }
    if (lanes) {
        min = _mm512_min_ps(otherMin, min);
        max = _mm512_max_ps(otherMax, max);
        _mm512_store_ps(lanes->min, min);
        _mm512_store_ps(lanes->max, max);
    }
    return x;
}
PYRELLE_AVX512_WARNINGS_ON

// Eight at a time, with the counts taken in the first eight lanes.
int convertSse2(const unsigned char *bytes, int width, float level, float sens, float *row, SitCountExtremes *counts,
                int border)
{
    const __m128d levels = _mm_set1_pd(level), factors = _mm_set1_pd(sens);
    const auto toTemperatures = [&](__m128i raw) {
        const __m128d low = _mm_add_pd(levels, _mm_mul_pd(factors, _mm_cvtepi32_pd(raw)));
        const __m128d high = _mm_add_pd(levels, _mm_mul_pd(factors, _mm_cvtepi32_pd(_mm_shuffle_epi32(raw, 0xEE))));
        return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
    };
    const __m128i noCount = _mm_set1_epi16(SitCountExtremes::NoCount);
    const __m128i aboveKey = _mm_set1_epi16(counts ? counts->aboveKey() : 0);
    const __m128i belowKey = _mm_set1_epi16(counts ? counts->belowKey() : 0);
    __m128i fromLow = noCount, fromHigh = noCount;
    if (counts) {
        fromLow = _mm_load_si128(reinterpret_cast<const __m128i *>(counts->fromLow));
        fromHigh = _mm_load_si128(reinterpret_cast<const __m128i *>(counts->fromHigh));
    }
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 2 * x));
        raw = _mm_or_si128(_mm_slli_epi16(raw, 8), _mm_srli_epi16(raw, 8));
        // Each count twice in a 32-bit lane; the arithmetic shift leaves it sign-extended.
        const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(raw, raw), 16);
        const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(raw, raw), 16);
        _mm_storeu_ps(row + x, toTemperatures(low));
        _mm_storeu_ps(row + x + 4, toTemperatures(high));
        if (!counts)
            continue;
        __m128i above = _mm_sub_epi16(raw, aboveKey), below = _mm_sub_epi16(belowKey, raw);
        if (x < border || x + 8 > width - border) {
            const UncountedColumns uncounted(x, width, border);
            const __m128i outside = _mm_load_si128(reinterpret_cast<const __m128i *>(uncounted.lanes));
            above = _mm_or_si128(_mm_andnot_si128(outside, above), _mm_and_si128(outside, noCount));
            below = _mm_or_si128(_mm_andnot_si128(outside, below), _mm_and_si128(outside, noCount));
        }
        fromLow = _mm_min_epi16(fromLow, above);
        fromHigh = _mm_min_epi16(fromHigh, below);
    }
    if (counts) {
        _mm_store_si128(reinterpret_cast<__m128i *>(counts->fromLow), fromLow);
        _mm_store_si128(reinterpret_cast<__m128i *>(counts->fromHigh), fromHigh);
    }
    return x;
}
#endif

// The extremes' vector form over temperatures already made, for processors without AVX-512
// (whose form widens as it converts) when the counts cannot stand for the temperatures. It
// returns how many columns from first it took; the rest go the plain way. A value not
// counted becomes NaN (all bits set) by or-ing it with its comparison's mask.
#if defined(__SSE2__)
int widenSse2(const float *row, int first, int end, Limits limits, bool eachOwnLimit, Lanes &lanes)
{
    const __m128 lower = _mm_set1_ps(limits.lower), upper = _mm_set1_ps(limits.upper);
    constexpr int Quarters = Lanes::Count / 4;
    __m128 min[Quarters], max[Quarters];
    for (int q = 0; q < Quarters; ++q) {
        min[q] = _mm_load_ps(lanes.min + 4 * q);
        max[q] = _mm_load_ps(lanes.max + 4 * q);
    }
    const auto widen = [&](const float *values, int q) {
        const __m128 t = _mm_loadu_ps(values);
        if (eachOwnLimit) {
            min[q] = _mm_min_ps(_mm_or_ps(t, _mm_cmpnge_ps(t, lower)), min[q]);
            max[q] = _mm_max_ps(_mm_or_ps(t, _mm_cmpnle_ps(t, upper)), max[q]);
            return;
        }
        const __m128 outside = _mm_or_ps(_mm_cmplt_ps(t, lower), _mm_cmpgt_ps(t, upper));
        const __m128 counted = _mm_or_ps(t, outside);
        min[q] = _mm_min_ps(counted, min[q]);
        max[q] = _mm_max_ps(counted, max[q]);
    };
    int x = first;
    for (; x + 16 <= end; x += 16) {
        for (int q = 0; q < Quarters; ++q)
            widen(row + x + 4 * q, q);
    }
    for (; x + 4 <= end; x += 4)
        widen(row + x, 0);
    for (int q = 0; q < Quarters; ++q) {
        _mm_store_ps(lanes.min + 4 * q, min[q]);
        _mm_store_ps(lanes.max + 4 * q, max[q]);
    }
    return x - first;
}
#endif

// The lowest and highest counted temperature so far.
class Extremes
{
public:
    Extremes(Limits limits, Counting counting, float min, float max)
        : m_limits(limits)
        , m_border(counting.border)
        , m_eachOwnLimit(counting.eachExtremeItsOwnLimit)
        , m_min(min)
        , m_max(max)
    {
        std::fill_n(m_lanes.min, Lanes::Count, min);
        std::fill_n(m_lanes.max, Lanes::Count, max);
    }

    // Widens by the counted columns of a row.
    void widen(const float *row, int width)
    {
        int x = m_border;
        const int end = width - m_border; // one past the last column that counts
#if defined(__SSE2__)
        if (end > x)
            x += widenSse2(row, x, end, m_limits, m_eachOwnLimit, m_lanes);
#endif
        widenPlainly(row, x, width);
    }

    // Widens by the counted columns of a row from column from on, one at a time.
    void widenPlainly(const float *row, int from, int width)
    {
        for (int x = std::max(from, m_border); x < width - m_border; ++x)
            widenBy(row[x]);
    }

    Lanes &lanes() { return m_lanes; }
    Limits limits() const { return m_limits; }
    int border() const { return m_border; }
    bool eachOwnLimit() const { return m_eachOwnLimit; }

    void finish(float &min, float &max)
    {
        for (int lane = 0; lane < Lanes::Count; ++lane) {
            m_min = m_lanes.min[lane] < m_min ? m_lanes.min[lane] : m_min;
            m_max = m_lanes.max[lane] > m_max ? m_lanes.max[lane] : m_max;
        }
        min = m_min;
        max = m_max;
    }

private:
    void widenBy(float t)
    {
        if (m_eachOwnLimit) {
            if (t > m_max && t <= m_limits.upper)
                m_max = t;
            if (t < m_min && t >= m_limits.lower)
                m_min = t;
            return;
        }
        if (t < m_limits.lower || t > m_limits.upper)
            return;
        if (t > m_max)
            m_max = t;
        if (t < m_min)
            m_min = t;
    }

    Limits m_limits;
    int m_border;
    bool m_eachOwnLimit;
    float m_min;
    float m_max;
    Lanes m_lanes;
};

// The place value of the last of a finite, nonzero float's 24 significant bits.
int lastPlace(float value)
{
    int exponent = 0;
    std::frexp(value, &exponent);
    return exponent - 24;
}

// Converts a row and, when extremes are given, widens them by its counted columns' temperatures.
void convertRow(const unsigned char *bytes, int width, float level, float sens, bool exactSums, float *row,
                Extremes *extremes)
{
    int x = 0;
    bool widenedWhileConverting = false;
#if defined(__SSE2__)
    if (CpuFeatures::hasAvx512()) {
        Lanes *lanes = extremes ? &extremes->lanes() : nullptr;
        const Limits limits = extremes ? extremes->limits() : Limits{};
        const int border = extremes ? extremes->border() : 0;
        const auto convert = extremes && extremes->eachOwnLimit()
                                 ? (exactSums ? convertAvx512<true, true> : convertAvx512<false, true>)
                                 : (exactSums ? convertAvx512<true, false> : convertAvx512<false, false>);
        x = convert(bytes, width, level, sens, row, limits, border, lanes);
        widenedWhileConverting = true;
    } else {
        x = CpuFeatures::hasAvx2() ? (exactSums ? convertAvx2<true> : convertAvx2<false>)(bytes, width, level, sens,
                                                                                           row, nullptr, 0)
                                   : convertSse2(bytes, width, level, sens, row, nullptr, 0);
    }
#endif
    const int converted = x;
    for (; x < width; ++x)
        row[x] = temperature(level, sens, rawValue(bytes[2 * x], bytes[2 * x + 1]));
    if (!extremes)
        return;
    if (widenedWhileConverting)
        extremes->widenPlainly(row, converted, width);
    else
        extremes->widen(row, width);
}

// The plain pass over the counted pixels, in their order.
void widenInOrder(const std::vector<float> &temps, int width, int height, Limits limits, Counting counting,
                  float &min, float &max)
{
    const int border = counting.border;
    for (int y = border; y <= height - 1 - border; ++y) {
        const float *row = temps.data() + std::size_t(y) * std::size_t(width);
        for (int x = border; x <= width - 1 - border; ++x) {
            const float t = row[x];
            if (counting.eachExtremeItsOwnLimit) {
                if (t > max && t <= limits.upper)
                    max = t;
                if (t < min && t >= limits.lower)
                    min = t;
                continue;
            }
            if (t < limits.lower || t > limits.upper)
                continue;
            if (t > max)
                max = t;
            if (t < min)
                min = t;
        }
    }
}

// Converts a row and, when counts are given, takes its counted columns' counts.
void convertRowTakingCounts(const unsigned char *bytes, int width, float level, float sens, bool exactSums,
                            float *row, SitCountExtremes *counts, int border)
{
    int x = 0;
#if defined(__SSE2__)
    x = CpuFeatures::hasAvx2()
            ? (exactSums ? convertAvx2<true> : convertAvx2<false>)(bytes, width, level, sens, row, counts, border)
            : convertSse2(bytes, width, level, sens, row, counts, border);
#endif
    for (; x < width; ++x) {
        const int count = rawValue(bytes[2 * x], bytes[2 * x + 1]);
        row[x] = temperature(level, sens, count);
        if (counts && x >= border && x < width - border)
            counts->take(count);
    }
}

// The extremes from the counts (see SitCountExtremes).
void readTakingCounts(const unsigned char *bytes, int width, int height, float level, float sens, Limits limits,
                      Counting counting, float &min, float &max, float *temps,
                      const std::function<void(int row)> &rowDone)
{
    SitCountExtremes counts(level, sens, limits, counting);
    const bool exactSums = sumsExactInDouble(level, sens);
    const int border = counting.border;
    for (int y = 0; y < height; ++y) {
        const bool counted = y >= border && y <= height - 1 - border;
        convertRowTakingCounts(bytes + std::size_t(y) * std::size_t(width) * 2, width, level, sens, exactSums,
                               temps + std::size_t(y) * std::size_t(width), counted ? &counts : nullptr, border);
        if (rowDone)
            rowDone(y + 1);
    }
    if (width > 2 * border && height > 2 * border)
        counts.finish(min, max);
}

// The extremes from the temperatures, compared with the limits one by one.
void readTakingTemperatures(const unsigned char *bytes, int width, int height, float level, float sens,
                            Limits limits, Counting counting, float &min, float &max, float *temps,
                            const std::function<void(int row)> &rowDone)
{
    Extremes extremes(limits, counting, min, max);
    const bool exactSums = sumsExactInDouble(level, sens);
    for (int y = 0; y < height; ++y) {
        const bool counted = y >= counting.border && y <= height - 1 - counting.border;
        convertRow(bytes + std::size_t(y) * std::size_t(width) * 2, width, level, sens, exactSums,
                   temps + std::size_t(y) * std::size_t(width), counted ? &extremes : nullptr);
        if (rowDone)
            rowDone(y + 1);
    }
    extremes.finish(min, max);
}

} // namespace

// The product is a multiple of sens's last place below 2^39 of them; the sum is a multiple of
// the lower of the two last places and needs at most one bit more than the larger term, so it
// is exact when that span fits double's 53 bits.
bool sumsExactInDouble(float level, float sens)
{
    if (!std::isfinite(level) || !std::isfinite(sens))
        return false;
    if (sens == 0.0f || level == 0.0f)
        return true; // one term alone, exact in double
    const int productTop = lastPlace(sens) + 24 + 15;
    const int top = std::max(lastPlace(level) + 24, productTop) + 1;
    const int bottom = std::min(lastPlace(level), lastPlace(sens));
    return top - bottom <= 53;
}

void readTemps(QByteArrayView pixels, int width, int height, float level, float sens, Limits limits, float &min,
               float &max, std::vector<float> &temps, const std::function<void(int row)> &rowDone, Counting counting)
{
    // Every value is written below, so a buffer kept from an earlier image needs no clearing.
    temps.resize(std::size_t(width) * std::size_t(height));
    const auto *bytes = reinterpret_cast<const unsigned char *>(pixels.data());
    const float startMin = min, startMax = max;
    // The counts stand for the temperatures only with a finite level and sens; the 512-bit
    // form compares the temperatures as it makes them, in one masked step each.
    if (SitCountExtremes::applies(level, sens) && !CpuFeatures::hasAvx512())
        readTakingCounts(bytes, width, height, level, sens, limits, counting, min, max, temps.data(), rowDone);
    else
        readTakingTemperatures(bytes, width, height, level, sens, limits, counting, min, max, temps.data(), rowDone);
    // +0 and -0 compare equal, so which of them an extreme holds depends on the order the
    // pixels were seen in; that order is the plain pass's.
    if (min == 0.0f || max == 0.0f) {
        min = startMin;
        max = startMax;
        widenInOrder(temps, width, height, limits, counting, min, max);
    }
}

} // namespace SitTemperatures
