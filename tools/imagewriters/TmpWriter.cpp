#include "tools/imagewriters/TmpWriter.h"

#include "tools/imagewriters/FileOutput.h"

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
    bytes.replace(offset, field.size(), field);
}

} // namespace

QByteArray buildFile(const TmpFileSpec &spec)
{
    QByteArray bytes(CompleteLength, '\0');
    putText(bytes, 0, "PYRL TMP  ");
    putFixed(bytes, 26, spec.lowerLimit);
    putFixed(bytes, 30, spec.upperLimit);
    putFixed(bytes, 48, spec.level);
    putFixed(bytes, 52, spec.sens);
    putFixed(bytes, 68, spec.dispLevel);
    putFixed(bytes, 72, spec.dispSpan);
    WriteBigEndian16(reinterpret_cast<uchar *>(bytes.data()) + 76, quint16(qint16(spec.emis100)));
    putText(bytes, 92, spec.date.left(6));
    putText(bytes, 98, spec.time.left(6));
    putText(bytes, 214, EncodeFixedText(spec.comment, 768));
    putText(bytes, 982, EncodeFixedText(spec.memo, 20));
    auto *pixels = reinterpret_cast<uchar *>(bytes.data()) + 1024;
    for (std::size_t i = 0; i < spec.raw.size() && i < std::size_t(TmpFileSpec::FileWidth) * TmpFileSpec::Height; ++i)
        WriteBigEndian16(pixels + 2 * i, quint16(spec.raw[i]));
    if (spec.length)
        bytes.resize(*spec.length, '\0');
    return bytes;
}

bool writeFile(const QString &path, const TmpFileSpec &spec, QString *error)
{
    return WriteWholeFile(path, buildFile(spec), error);
}

} // namespace TmpWriter
