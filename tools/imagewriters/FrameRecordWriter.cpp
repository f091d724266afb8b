/*
 * Serialises FrameValues into the frame record layout, and writes a single record as an APD file.
 * The output of build is also the per-frame record that RtiWriter strings together.
 */
#include "tools/imagewriters/FrameRecordWriter.h"

#include "platform/WholeFileWriter.h"
#include "tools/imagewriters/FileOutput.h"

FrameValues FrameValues::filled(int width, int height, quint16 value, bool eightBit)
{
    FrameValues frame;
    frame.width = width;
    frame.height = height;
    frame.eightBit = eightBit;
    frame.values.assign(std::size_t(width) * std::size_t(height), value);
    return frame;
}

namespace FrameRecordWriter {

QByteArray build(const FrameValues &frame)
{
    QByteArray bytes;
    const quint16 ownType = frame.eightBit ? Bytes8Type : Words16Type;
    // A non-zero typeWord replaces the type chosen from eightBit, but the element size still
    // follows eightBit.
    AppendLittleEndian16(bytes, frame.typeWord != 0 ? frame.typeWord : ownType);
    AppendLittleEndian16(bytes, 2);
    AppendLittleEndian32(bytes, quint32(frame.width));
    // Lower bounds are always 0, and the header takes 20 bytes before the elements.
    AppendLittleEndian32(bytes, 0);
    AppendLittleEndian32(bytes, quint32(frame.height));
    AppendLittleEndian32(bytes, 0);
    // Exactly the elements in values are written, whatever width × height says. An 8-bit frame
    // keeps only the low byte, so 0x0123 becomes 0x23.
    for (const quint16 value : frame.values) {
        if (frame.eightBit)
            bytes.append(char(value & 0xFF));
        else
            AppendLittleEndian16(bytes, value);
    }
    return bytes;
}

QByteArray buildEmpty()
{
    // An empty record is just the type word 0.
    return QByteArray(2, '\0');
}

bool writeApdFile(const QString &path, const FrameValues &frame, QString *error)
{
    return WholeFileWriter::writeWhole(path, build(frame), error);
}

} // namespace FrameRecordWriter
