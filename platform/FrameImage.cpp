/*
 * Holds an image of 16-bit values and answers questions about them. Values of an Unsigned8 image
 * are masked to their low byte wherever they enter. A size below 1 by 1, or a value count that
 * does not match, leaves the image with its default size and no values. withLookupTable maps each
 * value through a float table into a new Unsigned16 image. extremes finds the smallest and largest
 * value in one pass, and uses an AVX2 build of the same loop when the processor has AVX2.
 */
#include "platform/FrameImage.h"

#include "common/CpuFeatures.h"

#include <algorithm>
#include <cmath>
#include <utility>

FrameImage::FrameImage(int width, int height, PixelType type)
    : m_type(type)
{
    if (width < 1 || height < 1)
        return;
    m_width = width;
    m_height = height;
    // Sizes are multiplied as size_t so that large images cannot overflow int.
    m_values.assign(std::size_t(width) * std::size_t(height), 0);
}

FrameImage::FrameImage(int width, int height, PixelType type, std::vector<quint16> values)
    : m_type(type)
{
    if (width < 1 || height < 1 || values.size() != std::size_t(width) * std::size_t(height))
        return;
    m_width = width;
    m_height = height;
    m_values = std::move(values);
    if (type == PixelType::Unsigned8) {
        for (quint16 &value : m_values)
            value &= 0xFF;
    }
}

std::vector<quint16> FrameImage::takeValues() &&
{
    // Only callable on an rvalue; it leaves the image at 0 by 0 with no values, so the moved-from
    // object stays consistent.
    m_width = 0;
    m_height = 0;
    return std::exchange(m_values, {});
}

void FrameImage::setValue(int x, int y, quint16 value)
{
    m_values[index(x, y)] = m_type == PixelType::Unsigned8 ? quint16(value & 0xFF) : value;
}

FrameImage FrameImage::withLookupTable(const LookupTable &table) const
{
    FrameImage result(m_width, m_height, PixelType::Unsigned16);
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        // Values past the table's last entry use that entry.
        const float entry = table[std::min<std::size_t>(m_values[i], LookupTableSize - 1)];
        // NaN becomes 0. Rounding uses the current mode, which by default rounds half to even, so
        // 12.5 becomes 12.
        const double whole = std::isnan(entry) ? 0.0 : std::nearbyint(double(entry));
        // The result is clamped into 16 bits: 70000.4 gives 65535 and -3.2 gives 0.
        result.m_values[i] = quint16(std::clamp(whole, 0.0, 65535.0));
    }
    return result;
}

namespace {

// A plain loop over the values rather than minmax_element: the compiler runs it many values
// at a time, the more the wider the processor's vectors.
inline FrameImage::Extremes extremesOf(const quint16 *values, std::size_t count)
{
    // Starting from the opposite extremes lets the first value set both.
    quint16 smallest = 0xFFFF;
    quint16 largest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        smallest = std::min(smallest, values[i]);
        largest = std::max(largest, values[i]);
    }
    return {smallest, largest};
}

#if defined(__x86_64__) || defined(__i386__)
// The same loop is compiled for AVX2 so the compiler can use wider vectors. It must be called only
// after a check for AVX2.
__attribute__((target("avx2"))) FrameImage::Extremes extremesAvx2(const quint16 *values, std::size_t count)
{
    return extremesOf(values, count);
}
#endif

} // namespace

FrameImage::Extremes FrameImage::extremes() const
{
    // An empty image returns a value-initialised Extremes.
    if (m_values.empty())
        return {};
#if defined(__x86_64__) || defined(__i386__)
    if (CpuFeatures::hasAvx2())
        return extremesAvx2(m_values.data(), m_values.size());
#endif
    return extremesOf(m_values.data(), m_values.size());
}
