/*
 * Mixes ink into a row of pixels by each coverage pixel's alpha, with vector code doing the bulk
 * of the row and a scalar loop the rest. blendRow picks the eight-pixel AVX2 loop when CpuFeatures
 * reports AVX2, and otherwise the four-pixel SSE2 loop. Each loop returns the index where it
 * stopped, and blendPixel finishes the pixels after it. Both paths compute the same rounded
 * formula, so a pixel's result does not depend on where it falls in the row.
 */
#include "platform/CoverageBlend.h"

#include "common/CpuFeatures.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace CoverageBlend {
namespace {

QRgb blendPixel(QRgb pixel, QRgb ink, int alpha)
{
    // Rounded division: with alpha 128, background 0 and ink 255, (0 + 32640 + 127) / 255 gives
    // 128.
    const auto mix = [alpha](int background, int foreground) {
        return (background * (255 - alpha) + foreground * alpha + 127) / 255;
    };
    return qRgb(mix(qRed(pixel), qRed(ink)), mix(qGreen(pixel), qGreen(ink)), mix(qBlue(pixel), qBlue(ink)));
}

#if defined(__SSE2__)
// The formula on 16-bit channels. Every sum stays below 65536, and for such n
// (n + 1 + (n >> 8)) >> 8 is exactly n / 255.
inline __m128i mixChannelsSse2(__m128i background, __m128i ink, __m128i weight)
{
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), weight);
    // Each product fits in unsigned 16 bits, and their sum is at most 255 × 255 = 65025, so the
    // low 16 bits that mullo keeps are exact.
    const __m128i products = _mm_add_epi16(_mm_mullo_epi16(background, inverse), _mm_mullo_epi16(ink, weight));
    const __m128i n = _mm_add_epi16(products, _mm_set1_epi16(127));
    // For n = 32767, as in the scalar example, (32767 + 1 + 127) >> 8 = 128, the same as the
    // division.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(n, _mm_set1_epi16(1)), _mm_srli_epi16(n, 8)), 8);
}

// Four pixels at once: two in each half of the 16-bit channels.
__m128i blendFour(__m128i coverage, __m128i pixels, __m128i ink)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha32 = _mm_srli_epi32(coverage, 24);
    // Copies each pixel's coverage alpha into both 16-bit halves of its lane, so the 32-bit
    // unpacks below give each pixel four words of its own weight.
    const __m128i alpha = _mm_or_si128(alpha32, _mm_slli_epi32(alpha32, 16));
    // Pixels 0 and 1 are widened to words and weighted by their own alphas; ink holds the ink's
    // channels twice, once for each pixel.
    const __m128i low = mixChannelsSse2(_mm_unpacklo_epi8(pixels, zero), ink, _mm_unpacklo_epi32(alpha, alpha));
    const __m128i high = mixChannelsSse2(_mm_unpackhi_epi8(pixels, zero), ink, _mm_unpackhi_epi32(alpha, alpha));
    // Every result is at most 255, so the saturating pack loses nothing; the alpha byte is forced
    // to 255 as qRgb does in the scalar path.
    const __m128i mixed = _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int(0xFF000000u)));
    const __m128i uncovered = _mm_cmpeq_epi32(alpha32, zero);
    // Pixels with zero coverage come back exactly as they were, alpha included, as the scalar loop
    // leaves them.
    return _mm_or_si128(_mm_and_si128(uncovered, pixels), _mm_andnot_si128(uncovered, mixed));
}

__attribute__((target("avx2"))) inline __m256i mixChannelsAvx2(__m256i background, __m256i ink, __m256i weight)
{
    const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), weight);
    const __m256i products = _mm256_add_epi16(_mm256_mullo_epi16(background, inverse), _mm256_mullo_epi16(ink, weight));
    const __m256i n = _mm256_add_epi16(products, _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(n, _mm256_set1_epi16(1)), _mm256_srli_epi16(n, 8)), 8);
}

// The same eight pixels at once; the byte and word shuffles work within each 128-bit half,
// where pixels, weights and results line up as in the four-pixel form.
__attribute__((target("avx2"))) inline __m256i blendEight(__m256i coverage, __m256i pixels, __m256i ink)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha32 = _mm256_srli_epi32(coverage, 24);
    const __m256i alpha = _mm256_or_si256(alpha32, _mm256_slli_epi32(alpha32, 16));
    const __m256i low = mixChannelsAvx2(_mm256_unpacklo_epi8(pixels, zero), ink, _mm256_unpacklo_epi32(alpha, alpha));
    const __m256i high = mixChannelsAvx2(_mm256_unpackhi_epi8(pixels, zero), ink, _mm256_unpackhi_epi32(alpha, alpha));
    const __m256i mixed = _mm256_or_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(int(0xFF000000u)));
    return _mm256_blendv_epi8(mixed, pixels, _mm256_cmpeq_epi32(alpha32, zero));
}

__attribute__((target("avx2"))) int blendAvx2(const QRgb *coverage, QRgb *pixels, int count, QRgb ink)
{
    const __m256i inkChannels = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(ink)), _mm256_setzero_si256());
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i cover = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(coverage + x));
        // When no alpha bit is set in any of the eight coverage values, the pixels are neither
        // read nor written.
        if (_mm256_testz_si256(cover, _mm256_set1_epi32(int(0xFF000000u))))
            continue;
        auto *target = reinterpret_cast<__m256i *>(pixels + x);
        _mm256_storeu_si256(target, blendEight(cover, _mm256_loadu_si256(target), inkChannels));
    }
    // Always a multiple of eight: for count 21 the loop stops at 16, and blendRow's scalar loop
    // does 16 to 20.
    return x;
}

int blendSse2(const QRgb *coverage, QRgb *pixels, int count, QRgb ink)
{
    const __m128i inkChannels = _mm_unpacklo_epi8(_mm_set1_epi32(int(ink)), _mm_setzero_si128());
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i cover = _mm_loadu_si128(reinterpret_cast<const __m128i *>(coverage + x));
        // All sixteen mask bits set means all four coverage alphas are zero.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(cover, 24), _mm_setzero_si128())) == 0xFFFF)
            continue;
        auto *target = reinterpret_cast<__m128i *>(pixels + x);
        _mm_storeu_si128(target, blendFour(cover, _mm_loadu_si128(target), inkChannels));
    }
    return x;
}
#endif

} // namespace

void blendRow(const QRgb *coverage, QRgb *pixels, int count, QRgb ink)
{
    int x = 0;
#if defined(__SSE2__)
    x = CpuFeatures::hasAvx2() ? blendAvx2(coverage, pixels, count, ink) : blendSse2(coverage, pixels, count, ink);
#endif
    for (; x < count; ++x) {
        const int alpha = qAlpha(coverage[x]);
        if (alpha != 0)
            pixels[x] = blendPixel(pixels[x], ink, alpha);
    }
}

} // namespace CoverageBlend
