#include "platform/ByteClamp.h"

#include "common/CpuFeatures.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace ByteClamp {
namespace {

#if defined(__SSE2__)
PYRELLE_AVX512_WARNINGS_OFF
// Whole rows go 64 values a step, then 16; the tail short of 16 goes in one masked step: the
// masked load reads nothing past the values and the masked store writes nothing past the
// target.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) void clampAvx512(const qint32 *values, int count,
                                                                                uchar *target)
{
    const __m512i lowest = _mm512_setzero_si512(), highest = _mm512_set1_epi32(255);
    // Saturating packs to 16 and then 8 bits clamp 64 values to 0 … 255 in three steps but
    // leave each 128-bit lane holding four values of each source register in turn; one
    // permute of 32-bit groups puts the bytes back in order.
    const __m512i inOrder = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    int x = 0;
    for (; x + 64 <= count; x += 64) {
        const __m512i first = _mm512_packs_epi32(_mm512_loadu_si512(values + x), _mm512_loadu_si512(values + x + 16));
        const __m512i second =
            _mm512_packs_epi32(_mm512_loadu_si512(values + x + 32), _mm512_loadu_si512(values + x + 48));
        _mm512_storeu_si512(target + x, _mm512_permutexvar_epi32(inOrder, _mm512_packus_epi16(first, second)));
    }
    for (; x + 16 <= count; x += 16) {
        const __m512i clamped = _mm512_min_epi32(_mm512_max_epi32(_mm512_loadu_si512(values + x), lowest), highest);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x), _mm512_cvtepi32_epi8(clamped));
    }
    if (x < count) {
        const auto inRow = __mmask16((1u << (count - x)) - 1);
        const __m512i clamped =
            _mm512_min_epi32(_mm512_max_epi32(_mm512_maskz_loadu_epi32(inRow, values + x), lowest), highest);
        _mm512_mask_cvtepi32_storeu_epi8(target + x, inRow, clamped);
    }
}
PYRELLE_AVX512_WARNINGS_ON

// Thirty-two values a step, packed as the 512-bit form packs them: the packs leave each
// 128-bit lane holding four values of each source register in turn, and one permute of
// 32-bit groups puts the bytes back in order. Returns how many values it wrote.
__attribute__((target("avx2"))) int clampAvx2(const qint32 *values, int count, uchar *target)
{
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const auto *from = reinterpret_cast<const __m256i *>(values);
    int x = 0;
    for (; x + 32 <= count; x += 32, from += 4) {
        const __m256i low = _mm256_packs_epi32(_mm256_loadu_si256(from), _mm256_loadu_si256(from + 1));
        const __m256i high = _mm256_packs_epi32(_mm256_loadu_si256(from + 2), _mm256_loadu_si256(from + 3));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(target + x),
                            _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), inOrder));
    }
    return x;
}

// Saturating packs to 16 and then to 8 bits clamp to 0 … 255. Returns how many values it
// wrote; the rest go the plain way.
int clampSse2(const qint32 *values, int count, uchar *target)
{
    const auto *from = reinterpret_cast<const __m128i *>(values);
    int x = 0;
    for (; x + 16 <= count; x += 16, from += 4) {
        const __m128i low = _mm_packs_epi32(_mm_loadu_si128(from), _mm_loadu_si128(from + 1));
        const __m128i high = _mm_packs_epi32(_mm_loadu_si128(from + 2), _mm_loadu_si128(from + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x), _mm_packus_epi16(low, high));
    }
    return x;
}
#endif

} // namespace

void clampToBytes(const qint32 *values, int count, uchar *target)
{
    int x = 0;
#if defined(__SSE2__)
    if (CpuFeatures::hasAvx512()) {
        clampAvx512(values, count, target);
        return;
    }
    if (CpuFeatures::hasAvx2())
        x = clampAvx2(values, count, target);
    x += clampSse2(values + x, count - x, target + x);
#endif
    for (; x < count; ++x)
        target[x] = uchar(std::clamp<qint32>(values[x], 0, 255));
}

} // namespace ByteClamp
