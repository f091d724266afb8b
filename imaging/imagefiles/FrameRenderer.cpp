#include "imaging/imagefiles/FrameRenderer.h"

#include "imaging/display/DisplayMapping.h"

#include "common/CpuFeatures.h"
#include "common/Rounding.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace FrameRenderer {
namespace {

// Every value's temperature, worked out once: looking one up costs a fraction of the
// division and gives the very same number.
const float *temperatureTable()
{
    static const std::vector<float> table = [] {
        std::vector<float> temps(65536);
        for (std::size_t value = 0; value < temps.size(); ++value)
            temps[value] = temperature(quint16(value));
        return temps;
    }();
    return table.data();
}

#if defined(__SSE2__)
PYRELLE_AVX512_WARNINGS_OFF
// Eight values' temperatures: value × 0.1 − 273.2 in double, rounded once to single. The
// product in place of the quotient gives the very same float for every 16-bit value (each
// is checked against temperature()), and it costs far less than a gather from the table.
// The rounding forms keep the compiler from fusing the two steps into one.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m256 eightTemperatures(__m256i values)
{
    constexpr int Rounding = _MM_FROUND_CUR_DIRECTION;
    const __m512d tenths = _mm512_mul_round_pd(_mm512_cvtepi32_pd(values), _mm512_set1_pd(0.1), Rounding);
    return _mm512_cvtpd_ps(_mm512_sub_round_pd(tenths, _mm512_set1_pd(273.2), Rounding));
}

// Sixteen values a step. Returns how many it worked out; the rest go the plain way.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) std::size_t
temperaturesAvx512(const quint16 *values, std::size_t count, float *temps)
{
    std::size_t k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m512i wide = _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(values + k)));
        const __m256 low = eightTemperatures(_mm512_castsi512_si256(wide));
        const __m256 high = eightTemperatures(_mm512_extracti64x4_epi64(wide, 1));
        _mm512_storeu_ps(temps + k, _mm512_insertf32x8(_mm512_castps256_ps512(low), high, 1));
    }
    return k;
}
PYRELLE_AVX512_WARNINGS_ON

// Eight values' temperatures in single precision: (v − 2732) / 10, the quotient taken as
// the product with 0.1 and corrected once by the fused multiply-add. It gives the very same
// float as temperature() for every 16-bit value (each is checked), at a fraction of the
// cost of the double-precision steps on a processor whose vectors are 256 bits wide.
__attribute__((target("avx2,fma"))) std::size_t temperaturesAvx2(const quint16 *values, std::size_t count,
                                                                 float *temps)
{
    const __m256i zeroCelsius = _mm256_set1_epi32(2732);
    const __m256 tenth = _mm256_set1_ps(0.1f), ten = _mm256_set1_ps(10.0f);
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i wide = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(values + k)));
        const __m256 tenths = _mm256_cvtepi32_ps(_mm256_sub_epi32(wide, zeroCelsius));
        const __m256 estimate = _mm256_mul_ps(tenths, tenth);
        const __m256 remainder = _mm256_fnmadd_ps(estimate, ten, tenths);
        _mm256_storeu_ps(temps + k, _mm256_fmadd_ps(remainder, tenth, estimate));
    }
    return k;
}
#endif

void temperaturesOf(const quint16 *values, std::size_t count, float *temps)
{
    std::size_t k = 0;
#if defined(__SSE2__)
    if (CpuFeatures::hasAvx512())
        k = temperaturesAvx512(values, count, temps);
    else if (CpuFeatures::hasAvx2())
        k = temperaturesAvx2(values, count, temps);
#endif
    const float *table = temperatureTable();
    for (; k < count; ++k)
        temps[k] = table[values[k]];
}

} // namespace

float temperature(quint16 tenthsOfKelvin)
{
    return float(tenthsOfKelvin / 10.0 - 273.2);
}

Extremes extremes(const FrameImage &frame)
{
    const FrameImage::Extremes values = frame.extremes();
    return {temperature(values.minimum), temperature(values.maximum)};
}

RenderedFrame render(const FrameImage &frame, float lo, float hi,
                     const std::function<void(int rowsDone, int rows)> &rowDone)
{
    RenderedFrame rendered;
    renderInto(frame, lo, hi, rendered, rowDone);
    return rendered;
}

void renderInto(const FrameImage &frame, float lo, float hi, RenderedFrame &rendered,
                const std::function<void(int rowsDone, int rows)> &rowDone)
{
    rendered.width = frame.width();
    rendered.height = frame.height();
    const std::size_t width = std::size_t(std::max(rendered.width, 0));
    const std::size_t height = std::size_t(std::max(rendered.height, 0));
    // Resized, not made anew: every value below is written.
    rendered.temps.resize(width * height);
    rendered.rows.resize(height);
    for (RowBuffer &row : rendered.rows)
        row.resize(width);

    const std::span<const quint16> values = frame.values();
    const bool hasScale = hi != lo;
    const float scale = hasScale ? float(255.0 / (double(hi) - double(lo))) : 0.0f;
    const float offset = float(0.0 - double(scale) * lo);
    // The display's row mapping does this same arithmetic a row of pixels at a time; a range
    // it cannot use (a scale beyond float) goes pixel by pixel as it always did.
    const DisplayMapping::Scale mapping = DisplayMapping::ScaleFor(lo, hi);
    for (int y = 0; y < rendered.height; ++y) {
        // The row's temperatures, then its indices while the temperatures are at hand.
        const std::size_t start = std::size_t(y) * width;
        const std::size_t known = start < values.size() ? std::min(width, values.size() - start) : 0;
        float *rowTemps = rendered.temps.data() + start;
        if (known)
            temperaturesOf(values.data() + start, known, rowTemps);
        std::fill(rowTemps + known, rowTemps + width, 0.0f);
        RowBuffer &row = rendered.rows[std::size_t(y)];
        if (mapping.usable) {
            DisplayMapping::MapRow(mapping, rendered.temps, rendered.width, y, rendered.width, row);
        } else if (hasScale) {
            const float *temps = rendered.temps.data() + std::size_t(y) * width;
            for (std::size_t x = 0; x < width; ++x)
                row[x] = RoundHalfEvenToInt(double(scale) * temps[x] + double(offset), 0, 255, 0);
        } else {
            std::fill(row.begin(), row.end(), 0);
        }
        if (rowDone)
            rowDone(y + 1, rendered.height);
    }
}

} // namespace FrameRenderer
