#include "tools/soundwriter/SitAttachmentWriter.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace SitAttachmentWriter {
namespace {

constexpr int IdLength = 10;
constexpr int SoundPosOffset = 108;
constexpr int SoundPosLength = 8;
constexpr int SoundKindOffset = 116;
constexpr int SoundKindLength = 3;

void putField(QByteArray &file, int offset, int length, const QByteArray &text)
{
    QByteArray field = text.left(length);
    field.append(QByteArray(length - field.size(), '\0'));
    file.replace(offset, length, field);
}

void placeAt(QByteArray &file, std::int64_t offset, const QByteArray &bytes)
{
    if (file.size() < offset + bytes.size())
        file.resize(offset + bytes.size(), '\0');
    file.replace(offset, bytes.size(), bytes);
}

} // namespace

QByteArray buildFile(const SitAttachmentSpec &spec)
{
    QByteArray file(PlainFileSize, '\0');
    putField(file, 0, IdLength, spec.id);
    putField(file, SoundPosOffset, SoundPosLength, spec.soundPos);
    putField(file, SoundKindOffset, SoundKindLength, spec.soundKind);
    if (spec.attachmentCode)
        file[SoundKindOffset + SoundKindLength - 1] = char(*spec.attachmentCode);

    if (!spec.note.isEmpty())
        placeAt(file, AttachmentAreaOffset, spec.note);
    if (!spec.jpeg.isEmpty()) {
        const std::int64_t at = spec.attachmentCode == 2
                                    ? AttachmentAreaOffset
                                    : spec.jpegOffset.value_or(AttachmentAreaOffset + spec.note.size());
        placeAt(file, at, spec.jpeg);
        if (spec.attachmentCode != 2) {
            char word[4];
            qToBigEndian<quint32>(quint32(at - 8), word);
            file.replace(PositionWordOffset, 4, word, 4);
        }
    }
    if (spec.length)
        file.resize(*spec.length, '\0');
    if (!spec.appendedWave.isEmpty())
        file = appendWave(file, spec.appendedWave);
    return file;
}

QByteArray appendWave(QByteArray sitFile, const QByteArray &wave)
{
    const QByteArray position = QByteArray::number(sitFile.size() + 1).rightJustified(SoundPosLength, '0');
    putField(sitFile, SoundPosOffset, SoundPosLength, position);
    putField(sitFile, SoundKindOffset, SoundKindLength, "WAV");
    return sitFile + wave;
}

QByteArray jpegPicture(int width, int height, std::uint32_t rgb)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 90);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace SitAttachmentWriter
