#include "platform/PaletteLookup.h"

#include "common/CpuFeatures.h"

#include <QtEndian>

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Takes the table and the count as plain values, so that the compiler keeps them in
// registers across the stores to the target. Reading eight indices in one load rather than
// one by one measured about a third faster.
inline void lookUpPlain(const uchar *indices, std::size_t count, const QRgb *table, QRgb *target)
{
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const quint64 eight = qFromLittleEndian<quint64>(indices + i);
        for (int k = 0; k < 8; ++k)
            target[i + std::size_t(k)] = table[(eight >> (8 * k)) & 0xFF];
    }
    for (; i < count; ++i)
        target[i] = table[indices[i]];
}

#if defined(__x86_64__) || defined(__i386__)
#define PYRELLE_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// One byte of every palette entry: 256 bytes in four registers of 64 entries each.
struct BytePlane
{
    __m512i quarter[4];
};

// Byte `byte` of the 64 entries at table: two 128-byte permutes pick it from each half
// of 32 entries, and a blend puts the halves together.
PYRELLE_VBMI inline __m512i bytesOfEntries(const QRgb *table, int byte)
{
    static constexpr auto firstBytes = [] {
        std::array<uchar, 64> picks{};
        for (int i = 0; i < 64; ++i)
            picks[std::size_t(i)] = uchar(4 * (i % 32));
        return picks;
    }();
    const __m512i pick = _mm512_add_epi8(_mm512_loadu_si512(firstBytes.data()), _mm512_set1_epi8(char(byte)));
    const __m512i first = _mm512_permutex2var_epi8(_mm512_loadu_si512(table), pick, _mm512_loadu_si512(table + 16));
    const __m512i second =
        _mm512_permutex2var_epi8(_mm512_loadu_si512(table + 32), pick, _mm512_loadu_si512(table + 48));
    return _mm512_mask_blend_epi8(__mmask64(0xFFFFFFFF00000000ull), first, second);
}

// Plane b, quarter q at planes + 64 × (4b + q).
PYRELLE_VBMI void splitIntoPlanes(const QRgb *table, uchar *planes)
{
    for (int byte = 0; byte < 4; ++byte) {
        for (int q = 0; q < 4; ++q)
            _mm512_store_si512(planes + 64 * (4 * byte + q), bytesOfEntries(table + 64 * q, byte));
    }
}

PYRELLE_VBMI inline BytePlane loadPlane(const uchar *planes, int byte)
{
    BytePlane plane;
    for (int q = 0; q < 4; ++q)
        plane.quarter[q] = _mm512_load_si512(planes + 64 * (4 * byte + q));
    return plane;
}

// The plane's byte for each of 64 indices: the low seven bits pick within a half of the
// table, the top bit picks the half.
PYRELLE_VBMI inline __m512i lookUpPlane(const BytePlane &plane, __m512i indices, __mmask64 upperHalf)
{
    const __m512i lower = _mm512_permutex2var_epi8(plane.quarter[0], indices, plane.quarter[1]);
    const __m512i upper = _mm512_permutex2var_epi8(plane.quarter[2], indices, plane.quarter[3]);
    return _mm512_mask_blend_epi8(upperHalf, lower, upper);
}

// The unpacks below interleave within each 128-bit lane, so output register r gets in lane
// l the four pixels at input bytes 16l + 4r … 16l + 4r + 3. Moving input group 4r + l to
// group 4l + r beforehand (a 4 by 4 transpose of 4-byte groups, its own inverse) makes
// register r hold pixels 16r … 16r + 15 in order.
PYRELLE_VBMI inline __m512i inStoreOrder(__m512i indices)
{
    const __m512i transpose = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    // The zero-masking form with every lane kept: GCC 12 warns on the unmasked form's
    // undefined merge source.
    return _mm512_maskz_permutexvar_epi32(__mmask16(0xFFFF), transpose, indices);
}

struct SixtyFourPixels
{
    __m512i sixteen[4];
};

PYRELLE_VBMI inline SixtyFourPixels lookUp64(const BytePlane (&planes)[4], __m512i loadedIndices)
{
    const __m512i indices = inStoreOrder(loadedIndices);
    const __mmask64 upperHalf = _mm512_movepi8_mask(indices);
    const __m512i blue = lookUpPlane(planes[0], indices, upperHalf);
    const __m512i green = lookUpPlane(planes[1], indices, upperHalf);
    const __m512i red = lookUpPlane(planes[2], indices, upperHalf);
    const __m512i alpha = lookUpPlane(planes[3], indices, upperHalf);
    const __m512i lowBlueGreen = _mm512_unpacklo_epi8(blue, green), highBlueGreen = _mm512_unpackhi_epi8(blue, green);
    const __m512i lowRedAlpha = _mm512_unpacklo_epi8(red, alpha), highRedAlpha = _mm512_unpackhi_epi8(red, alpha);
    return {{_mm512_unpacklo_epi16(lowBlueGreen, lowRedAlpha), _mm512_unpackhi_epi16(lowBlueGreen, lowRedAlpha),
             _mm512_unpacklo_epi16(highBlueGreen, highRedAlpha), _mm512_unpackhi_epi16(highBlueGreen, highRedAlpha)}};
}

PYRELLE_VBMI void lookUpVbmi(const uchar *indices, std::size_t count, const uchar *split, QRgb *target)
{
    const BytePlane planes[4] = {loadPlane(split, 0), loadPlane(split, 1), loadPlane(split, 2), loadPlane(split, 3)};
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        const SixtyFourPixels pixels = lookUp64(planes, _mm512_loadu_si512(indices + i));
        for (int r = 0; r < 4; ++r)
            _mm512_storeu_si512(target + i + 16 * r, pixels.sixteen[r]);
    }
    const std::size_t left = count - i;
    if (left == 0)
        return;
    // The masked load and stores touch no byte past the end.
    const quint64 wanted = (quint64(1) << left) - 1;
    const SixtyFourPixels pixels = lookUp64(planes, _mm512_maskz_loadu_epi8(__mmask64(wanted), indices + i));
    for (int r = 0; r < 4 && std::size_t(16 * r) < left; ++r)
        _mm512_mask_storeu_epi32(target + i + 16 * r, __mmask16(wanted >> (16 * r)), pixels.sixteen[r]);
}
#undef PYRELLE_VBMI
#endif

#if defined(__x86_64__) || defined(__i386__)
// Eight colours a step, each taken twice over in one 64-bit load from a table of pairs and
// written in two 256-bit stores, into each of the Targets rows: the stores bound the loop.
// Returns how many indices it took; the rest go the narrower way.
template<int Targets>
__attribute__((target("avx2"))) std::size_t pairsAvx2(const uchar *indices, std::size_t count, const quint64 *pairs,
                                                       QRgb *target, QRgb *secondTarget)
{
    const auto twoPairs = [pairs](quint64 eight, int first) __attribute__((target("avx2"))) {
        const __m128i one = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pairs + ((eight >> (8 * first)) & 0xFF)));
        return _mm_insert_epi64(one, qint64(pairs[(eight >> (8 * first + 8)) & 0xFF]), 1);
    };
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const quint64 eight = qFromLittleEndian<quint64>(indices + i);
        const __m256i low = _mm256_set_m128i(twoPairs(eight, 2), twoPairs(eight, 0));
        const __m256i high = _mm256_set_m128i(twoPairs(eight, 6), twoPairs(eight, 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(target + 2 * i), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(target + 2 * i + 8), high);
        if (Targets == 2) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(secondTarget + 2 * i), low);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(secondTarget + 2 * i + 8), high);
        }
    }
    return i;
}
#endif

#if defined(__SSE2__)
// Two colours in one register, each twice, in one store: the stores, not the look-ups, bound
// the loop, and they are half as many as with the colours written one by one.
template<int Targets>
inline void pairsSse2(const uchar *indices, std::size_t count, const QRgb *table, QRgb *target, QRgb *secondTarget)
{
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128i two = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(table[indices[i]])),
                                               _mm_cvtsi32_si128(int(table[indices[i + 1]])));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + 2 * i), _mm_unpacklo_epi32(two, two));
        if (Targets == 2)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(secondTarget + 2 * i), _mm_unpacklo_epi32(two, two));
    }
    if (i < count) {
        target[2 * i] = target[2 * i + 1] = table[indices[i]];
        if (Targets == 2)
            secondTarget[2 * i] = secondTarget[2 * i + 1] = table[indices[i]];
    }
}
#else
template<int Targets>
inline void pairsPlain(const uchar *indices, std::size_t count, const QRgb *table, QRgb *target, QRgb *secondTarget)
{
    for (std::size_t i = 0; i < count; ++i) {
        target[2 * i] = target[2 * i + 1] = table[indices[i]];
        if (Targets == 2)
            secondTarget[2 * i] = secondTarget[2 * i + 1] = table[indices[i]];
    }
}
#endif

} // namespace

PaletteLookup::PaletteLookup(const std::array<QRgb, 256> &palette) : m_palette(palette)
{
#if defined(__x86_64__) || defined(__i386__)
    if (CpuFeatures::hasAvx512Vbmi()) {
        splitIntoPlanes(m_palette.data(), m_planes.data());
        m_hasPlanes = true;
    }
    if (CpuFeatures::hasAvx2()) {
        for (std::size_t i = 0; i < m_pairs.size(); ++i)
            m_pairs[i] = quint64(m_palette[i]) | quint64(m_palette[i]) << 32;
        m_hasPairs = true;
    }
#endif
}

void PaletteLookup::colours(const uchar *indices, std::size_t count, QRgb *target) const
{
#if defined(__x86_64__) || defined(__i386__)
    if (m_hasPlanes && CpuFeatures::hasAvx512Vbmi()) {
        lookUpVbmi(indices, count, m_planes.data(), target);
        return;
    }
#endif
    lookUpPlain(indices, count, m_palette.data(), target);
}

void PaletteLookup::colourPairs(const uchar *indices, std::size_t count, QRgb *target) const
{
    pairsInto<1>(indices, count, target, nullptr);
}

void PaletteLookup::colourPairs(const uchar *indices, std::size_t count, QRgb *target, QRgb *secondTarget) const
{
    pairsInto<2>(indices, count, target, secondTarget);
}

template<int Targets>
void PaletteLookup::pairsInto(const uchar *indices, std::size_t count, QRgb *target, QRgb *secondTarget) const
{
    std::size_t done = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (m_hasPlanes && CpuFeatures::hasAvx512Vbmi()) {
        // The 64-at-a-time look-up, then each colour repeated.
        constexpr std::size_t Chunk = 256;
        QRgb colours[Chunk];
        for (; done < count; done += Chunk) {
            const std::size_t n = std::min(Chunk, count - done);
            lookUpVbmi(indices + done, n, m_planes.data(), colours);
            for (std::size_t i = 0; i < n; ++i) {
                target[2 * (done + i)] = target[2 * (done + i) + 1] = colours[i];
                if (Targets == 2)
                    secondTarget[2 * (done + i)] = secondTarget[2 * (done + i) + 1] = colours[i];
            }
        }
        return;
    }
    if (m_hasPairs && CpuFeatures::hasAvx2())
        done = pairsAvx2<Targets>(indices, count, m_pairs.data(), target, secondTarget);
#endif
    QRgb *const secondRest = Targets == 2 ? secondTarget + 2 * done : nullptr;
#if defined(__SSE2__)
    pairsSse2<Targets>(indices + done, count - done, m_palette.data(), target + 2 * done, secondRest);
#else
    pairsPlain<Targets>(indices + done, count - done, m_palette.data(), target + 2 * done, secondRest);
#endif
}
