#include "platform/CoverageBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CoverageBlend {
namespace {

QRgb blendPixel(QRgb pixel, QRgb ink, int alpha)
{
    const auto mix = [alpha](int background, int foreground) {
        return (background * (255 - alpha) + foreground * alpha + 127) / 255;
    };
    return qRgb(mix(qRed(pixel), qRed(ink)), mix(qGreen(pixel), qGreen(ink)), mix(qBlue(pixel), qBlue(ink)));
}

#if defined(__SSE2__)
// Four pixels at once in 16-bit channels. Every sum stays below 65536, and for such n
// (n + 1 + (n >> 8)) >> 8 is exactly n / 255.
__m128i blendFour(__m128i coverage, __m128i pixels, __m128i ink)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha32 = _mm_srli_epi32(coverage, 24);
    const __m128i alpha = _mm_or_si128(alpha32, _mm_slli_epi32(alpha32, 16));
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
    const auto mixTwo = [&](__m128i background, __m128i weight) {
        const __m128i n = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(background, _mm_sub_epi16(full, weight)), _mm_mullo_epi16(ink, weight)), half);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(n, one), _mm_srli_epi16(n, 8)), 8);
    };
    const __m128i low = mixTwo(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(alpha, alpha));
    const __m128i high = mixTwo(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(alpha, alpha));
    const __m128i mixed = _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int(0xFF000000u)));
    const __m128i uncovered = _mm_cmpeq_epi32(alpha32, zero);
    return _mm_or_si128(_mm_and_si128(uncovered, pixels), _mm_andnot_si128(uncovered, mixed));
}
#endif

} // namespace

void blendRow(const QRgb *coverage, QRgb *pixels, int count, QRgb ink)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i inkChannels = _mm_unpacklo_epi8(_mm_set1_epi32(int(ink)), _mm_setzero_si128());
    for (; x + 4 <= count; x += 4) {
        const __m128i cover = _mm_loadu_si128(reinterpret_cast<const __m128i *>(coverage + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(cover, 24), _mm_setzero_si128())) == 0xFFFF)
            continue;
        auto *target = reinterpret_cast<__m128i *>(pixels + x);
        _mm_storeu_si128(target, blendFour(cover, _mm_loadu_si128(target), inkChannels));
    }
#endif
    for (; x < count; ++x) {
        const int alpha = qAlpha(coverage[x]);
        if (alpha != 0)
            pixels[x] = blendPixel(pixels[x], ink, alpha);
    }
}

} // namespace CoverageBlend
