#include "tools/sitwriter/SitWriter.h"

#include "common/BigEndian.h"
#include "common/FixedPoint.h"
#include "common/Windows1252.h"

#include <QSaveFile>

#include <algorithm>

namespace SitWriter {
namespace {

constexpr int IdOffset = 0;
constexpr int LowerLimitOffset = 26;
constexpr int UpperLimitOffset = 30;
constexpr int LevelOffset = 48;
constexpr int SensOffset = 52;
constexpr int DispLevelOffset = 68;
constexpr int DispSpanOffset = 72;
constexpr int Emis100Offset = 76;
constexpr int DateOffset = 92;
constexpr int TimeOffset = 98;
constexpr int SoundPosOffset = 108;
constexpr int SoundKindOffset = 116;
constexpr int CommentOffset = 214;
constexpr int CommentLength = 638;
constexpr int MemoOffset = 982;
constexpr int MemoLength = 20;

void put(QByteArray &bytes, int offset, const QByteArray &field, int length)
{
    for (int i = 0; i < length; ++i)
        bytes[offset + i] = i < field.size() ? field[i] : '\0';
}

void putBigEndian16(QByteArray &bytes, qint64 offset, int value)
{
    WriteBigEndian16(reinterpret_cast<uchar *>(bytes.data()) + offset, quint16(value));
}

void putBigEndian32(QByteArray &bytes, qint64 offset, std::uint32_t value)
{
    WriteBigEndian32(reinterpret_cast<uchar *>(bytes.data()) + offset, value);
}

} // namespace

QByteArray encodeFixedPoint(double value)
{
    QByteArray bytes(4, '\0');
    WriteBigEndian32(reinterpret_cast<uchar *>(bytes.data()), EncodeFixed16_16(value));
    return bytes;
}

QByteArray buildHeader(const SitFileSpec &spec)
{
    QByteArray header(HeaderSize, '\0');
    put(header, IdOffset, spec.id, 10);
    put(header, LowerLimitOffset, encodeFixedPoint(spec.lowerLimit), 4);
    put(header, UpperLimitOffset, encodeFixedPoint(spec.upperLimit), 4);
    put(header, LevelOffset, encodeFixedPoint(spec.level), 4);
    put(header, SensOffset, encodeFixedPoint(spec.sens), 4);
    put(header, DispLevelOffset, encodeFixedPoint(spec.dispLevel), 4);
    put(header, DispSpanOffset, encodeFixedPoint(spec.dispSpan), 4);
    putBigEndian16(header, Emis100Offset, spec.emis100);
    put(header, DateOffset, spec.date, 6);
    put(header, TimeOffset, spec.time, 6);
    put(header, SoundPosOffset, spec.soundPos, 8);
    put(header, SoundKindOffset, spec.soundKind, 3);
    if (spec.attachmentCode)
        header[SoundKindOffset + 2] = char(*spec.attachmentCode);
    put(header, CommentOffset, EncodeFixedText(spec.comment, CommentLength), CommentLength);
    put(header, MemoOffset, EncodeFixedText(spec.memo, MemoLength), MemoLength);
    return header;
}

QByteArray buildFile(const SitFileSpec &spec)
{
    QByteArray bytes = buildHeader(spec);
    bytes.resize(HeaderSize + PixelBlockSize);
    for (std::size_t k = 0; k < spec.raw.size() && qint64(k) * 2 < PixelBlockSize; ++k)
        putBigEndian16(bytes, HeaderSize + qint64(k) * 2, spec.raw[k]);

    qint64 needed = PlainFileSize;
    if (spec.attachmentWord || !spec.attachmentArea.isEmpty())
        needed = AttachmentAreaOffset + spec.attachmentArea.size();
    bytes.resize(std::max(needed, spec.length.value_or(0)), '\0');
    if (spec.attachmentWord)
        putBigEndian32(bytes, AttachmentWordOffset, *spec.attachmentWord);
    if (!spec.attachmentArea.isEmpty())
        bytes.replace(AttachmentAreaOffset, spec.attachmentArea.size(), spec.attachmentArea);
    if (spec.length && *spec.length < bytes.size())
        bytes.truncate(*spec.length);
    return bytes;
}

bool writeFile(const QString &path, const SitFileSpec &spec, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(buildFile(spec));
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace SitWriter
