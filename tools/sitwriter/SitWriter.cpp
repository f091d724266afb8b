/*
 * Encodes a SitFileContents into the camera's byte layout: a 1024-byte header of fixed-offset
 * fields, the pixel block as big-endian 16-bit counts, zero padding up to the plain file size, and
 * an optional attachment word and area behind that. buildHeader also works on its own; buildFile
 * starts from it and grows the array step by step, so the order of the resizes decides what a
 * requested length keeps.
 */
#include "tools/sitwriter/SitWriter.h"

#include "common/BigEndian.h"
#include "common/FixedPoint.h"
#include "common/Windows1252.h"

#include "platform/WholeFileWriter.h"

#include <algorithm>

namespace SitWriter {
namespace {

// Byte offsets within the header, used by buildHeader with put.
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

// Writes exactly length bytes, padding with NUL or dropping the field's excess, so a field never
// spills into the next one.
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

QByteArray buildHeader(const SitFileContents &sit)
{
    QByteArray header(HeaderSize, '\0');
    put(header, IdOffset, sit.id, 10);
    put(header, LowerLimitOffset, encodeFixedPoint(sit.lowerLimit), 4);
    put(header, UpperLimitOffset, encodeFixedPoint(sit.upperLimit), 4);
    put(header, LevelOffset, encodeFixedPoint(sit.level), 4);
    put(header, SensOffset, encodeFixedPoint(sit.sens), 4);
    put(header, DispLevelOffset, encodeFixedPoint(sit.dispLevel), 4);
    put(header, DispSpanOffset, encodeFixedPoint(sit.dispSpan), 4);
    putBigEndian16(header, Emis100Offset, sit.emis100);
    put(header, DateOffset, sit.date, 6);
    put(header, TimeOffset, sit.time, 6);
    put(header, SoundPosOffset, sit.soundPos, 8);
    put(header, SoundKindOffset, sit.soundKind, 3);
    // Runs after soundKind is written, so the code replaces that field's third byte, at offset
    // 118.
    if (sit.attachmentCode)
        header[SoundKindOffset + 2] = char(*sit.attachmentCode);
    put(header, CommentOffset, EncodeFixedText(sit.comment, CommentLength), CommentLength);
    put(header, MemoOffset, EncodeFixedText(sit.memo, MemoLength), MemoLength);
    return header;
}

QByteArray buildFile(const SitFileContents &sit)
{
    QByteArray bytes = buildHeader(sit);
    // 1024 + 153600 = 154624 bytes; the later resize zero-fills from there up to at least 156160.
    bytes.resize(HeaderSize + PixelBlockSize);
    for (std::size_t k = 0; k < sit.raw.size() && qint64(k) * 2 < PixelBlockSize; ++k)
        putBigEndian16(bytes, HeaderSize + qint64(k) * 2, sit.raw[k]);

    // With an attachment, the file must reach the end of its area; a 100-byte area, for example,
    // needs 156168 + 100 = 156268 bytes. A larger length pads further, and a smaller one cuts only
    // after everything has been written.
    qint64 needed = PlainFileSize;
    if (sit.attachmentWord || !sit.attachmentArea.isEmpty())
        needed = AttachmentAreaOffset + sit.attachmentArea.size();
    bytes.resize(std::max(needed, sit.length.value_or(0)), '\0');
    // The word fills bytes 156160 to 156163, while 156164 to 156167 stay zero.
    if (sit.attachmentWord)
        putBigEndian32(bytes, AttachmentWordOffset, *sit.attachmentWord);
    if (!sit.attachmentArea.isEmpty())
        bytes.replace(AttachmentAreaOffset, sit.attachmentArea.size(), sit.attachmentArea);
    if (sit.length && *sit.length < bytes.size())
        bytes.truncate(*sit.length);
    return bytes;
}

bool writeFile(const QString &path, const SitFileContents &sit, QString *error)
{
    return WholeFileWriter::writeWhole(path, buildFile(sit), error);
}

} // namespace SitWriter
