#include "tools/soundwriter/SitAttachmentWriter.h"

#include "tools/sitwriter/SitWriter.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>

namespace SitAttachmentWriter {
namespace {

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

// The attachment area from byte 156168: the note, then the JPEG where it belongs.
QByteArray attachmentArea(const SitAttachmentSpec &spec, std::optional<std::uint32_t> &word)
{
    if (spec.attachmentCode == 2)
        return spec.jpeg;
    QByteArray area = spec.note;
    if (!spec.jpeg.isEmpty()) {
        const std::int64_t at = spec.jpegOffset.value_or(AttachmentAreaOffset + spec.note.size());
        area.resize(at - AttachmentAreaOffset, '\0');
        area += spec.jpeg;
        word = std::uint32_t(at - 8);
    }
    return area;
}

} // namespace

QByteArray buildFile(const SitAttachmentSpec &spec)
{
    SitFileContents contents = spec.image;
    contents.id = spec.id;
    contents.soundPos = spec.soundPos;
    contents.soundKind = spec.soundKind;
    contents.attachmentCode = spec.attachmentCode;
    contents.attachmentArea = attachmentArea(spec, contents.attachmentWord);
    contents.length = spec.length;
    QByteArray file = SitWriter::buildFile(contents);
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
