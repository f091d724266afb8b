#pragma once

#include <QtGlobal>

#include <array>
#include <span>
#include <vector>

// One frame of a radiometric recording: width × height values of 8 or 16 bits, indexed by
// column x and row y. It stands in for the image objects of a vision library: it takes a
// frame as values, applies a 256-entry lookup table and reports its smallest and largest
// value.
class FrameImage
{
public:
    enum class PixelType { Unsigned8, Unsigned16 };

    static constexpr int LookupTableSize = 256;
    using LookupTable = std::array<float, LookupTableSize>;

    FrameImage() = default;
    // A frame of the given size, every value 0. A side below 1 makes a null frame.
    FrameImage(int width, int height, PixelType type);
    // A frame of the given size holding values, row after row (as values() gives them); an
    // 8-bit frame keeps their low bytes. Values of another count than width × height make a
    // null frame.
    FrameImage(int width, int height, PixelType type, std::vector<quint16> values);

    bool isNull() const { return m_values.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelType pixelType() const { return m_type; }

    quint16 value(int x, int y) const { return m_values[index(x, y)]; }
    // An 8-bit frame keeps the low byte only, as its pixels hold no more.
    void setValue(int x, int y, quint16 value);
    // Row after row, the column running fastest.
    std::span<const quint16> values() const { return m_values; }
    // Hands the values over, leaving a null frame: their memory may hold the next frame's.
    std::vector<quint16> takeValues() &&;

    // A 16-bit frame whose value p is entry p of the table, rounded to a whole number and
    // kept within 0..65535. Values beyond the table's last entry take that entry.
    FrameImage withLookupTable(const LookupTable &table) const;

    // The smallest and largest value, found in one pass; both 0 for a null frame.
    struct Extremes
    {
        quint16 minimum = 0;
        quint16 maximum = 0;
    };
    Extremes extremes() const;

    bool operator==(const FrameImage &other) const = default;

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(m_width) + std::size_t(x); }

    int m_width = 0;
    int m_height = 0;
    PixelType m_type = PixelType::Unsigned16;
    std::vector<quint16> m_values;
};
