#include "tools/sitwriter/SitWriter.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>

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
    bytes[offset] = char((value >> 8) & 0xFF);
    bytes[offset + 1] = char(value & 0xFF);
}

void putBigEndian32(QByteArray &bytes, qint64 offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

QByteArray windows1252(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

} // namespace

QByteArray encodeFixedPoint(double value)
{
    const double magnitude = std::fabs(value);
    long whole = long(std::floor(magnitude));
    long fraction = std::lround((magnitude - double(whole)) * 65536.0);
    if (fraction == 65536) {
        ++whole;
        fraction = 0;
    }
    long integerPart = whole;
    if (value < 0) {
        if (whole == 0) // no code between −1 and 0
            return encodeFixedPoint(magnitude < 0.5 ? 0.0 : -1.0);
        integerPart = -whole;
    }
    integerPart = std::clamp(integerPart, -32768L, 32767L);
    const std::uint32_t word = (std::uint32_t(integerPart & 0xFFFF) << 16) | std::uint32_t(fraction);
    QByteArray bytes(4, '\0');
    putBigEndian32(bytes, 0, word);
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
    put(header, CommentOffset, windows1252(spec.comment), CommentLength);
    put(header, MemoOffset, windows1252(spec.memo), MemoLength);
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
