#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The values of one recording frame: tenths of a kelvin (or, for 8-bit frames of
// version-3.0 recordings, lookup-table indices), row-major, the column running fastest.
struct FrameValues
{
    int width = 0;
    int height = 0;
    bool eightBit = false;
    // Written instead of 0x2011 / 0x2012 when set: 0x2002 is how the camera's recording
    // software writes 16-bit frames; anything else makes a record that readers refuse.
    quint16 typeWord = 0;
    std::vector<quint16> values;

    static FrameValues filled(int width, int height, quint16 value, bool eightBit = false);
    quint16 &at(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The frame value record that RTI recordings hold a run of and an APD frame file holds
// one of, little-endian: type word (0 empty, 0x2011 8-bit, 0x2012 16-bit, 0x2002), 2 dimensions,
// count and lower bound of the columns, then of the rows, then the elements.
namespace FrameRecordWriter {

constexpr quint16 Bytes8Type = 0x2011;
constexpr quint16 Words16Type = 0x2012;
constexpr quint16 Integers16Type = 0x2002;

QByteArray build(const FrameValues &frame);
QByteArray buildEmpty();

// An APD frame file: exactly one frame record.
bool writeApdFile(const QString &path, const FrameValues &frame, QString *error = nullptr);

} // namespace FrameRecordWriter
