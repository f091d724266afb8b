/*
 * Lays out a large TMP file in a zero-filled buffer of CompleteLength bytes by writing each field
 * at its fixed offset, so unwritten bytes stay NUL. Limits, calibration and display values go in
 * as big-endian 16.16 fixed point, and pixels as big-endian 16-bit words.
 */
#include "tools/imagewriters/TmpWriter.h"

#include "platform/WholeFileWriter.h"

#include "common/BigEndian.h"
#include "common/FixedPoint.h"
#include "common/Windows1252.h"

namespace TmpWriter {
namespace {

void putFixed(QByteArray &bytes, int offset, double value)
{
    WriteBigEndian32(reinterpret_cast<uchar *>(bytes.data()) + offset, EncodeFixed16_16(value));
}

void putText(QByteArray &bytes, int offset, const QByteArray &field)
{
    // replace with equal lengths overwrites in place, so the buffer never grows here.
    bytes.replace(offset, field.size(), field);
}

} // namespace

QByteArray buildFile(const TmpFileSpec &layout)
{
    QByteArray bytes(CompleteLength, '\0');
    putText(bytes, 0, "PYRL TMP  ");
    putFixed(bytes, 26, layout.lowerLimit);
    putFixed(bytes, 30, layout.upperLimit);
    putFixed(bytes, 48, layout.level);
    putFixed(bytes, 52, layout.sens);
    putFixed(bytes, 68, layout.dispLevel);
    putFixed(bytes, 72, layout.dispSpan);
    WriteBigEndian16(reinterpret_cast<uchar *>(bytes.data()) + 76, quint16(qint16(layout.emis100)));
    putText(bytes, 92, layout.date.left(6));
    putText(bytes, 98, layout.time.left(6));
    putText(bytes, 214, EncodeFixedText(layout.comment, 768));
    putText(bytes, 982, EncodeFixedText(layout.memo, 20));
    auto *pixels = reinterpret_cast<uchar *>(bytes.data()) + 1024;
    // Copies at most 256 × 223 values, each to 1024 + 2i, so a longer raw vector cannot run past
    // the buffer; a shorter one leaves the remaining pixels zero.
    for (std::size_t i = 0; i < layout.raw.size() && i < std::size_t(TmpFileSpec::FileWidth) * TmpFileSpec::Height; ++i)
        WriteBigEndian16(pixels + 2 * i, quint16(layout.raw[i]));
    if (layout.length)
        bytes.resize(*layout.length, '\0');
    return bytes;
}

bool writeFile(const QString &path, const TmpFileSpec &layout, QString *error)
{
    return WholeFileWriter::writeWhole(path, buildFile(layout), error);
}

} // namespace TmpWriter
