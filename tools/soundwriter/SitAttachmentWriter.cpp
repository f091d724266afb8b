/*
 * Builds SIT files with attachments by copying the spec's image into a SitFileContents, filling in
 * the sound fields, the code and the attachment area, and letting SitWriter::buildFile lay out the
 * bytes. A wave is added afterwards by patching the finished header's sound fields and appending
 * the wave at the end, so its position reflects the final file size.
 */
#include "tools/soundwriter/SitAttachmentWriter.h"

#include "platform/WholeFileWriter.h"
#include "tools/sitwriter/SitWriter.h"

#include <QBuffer>
#include <QColor>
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
QByteArray attachmentArea(const SitAttachmentSpec &layout, std::optional<std::uint32_t> &word)
{
    // Code 2 takes the JPEG alone as the area and sets no attachment word.
    if (layout.attachmentCode == 2)
        return layout.jpeg;
    QByteArray area = layout.note;
    if (!layout.jpeg.isEmpty()) {
        // Without an explicit offset, the JPEG follows the note. A 10-byte note puts it at 156178,
        // zero padding fills any gap, and the word records 156178 − 8 = 156170.
        const std::int64_t at = layout.jpegOffset.value_or(AttachmentAreaOffset + layout.note.size());
        area.resize(at - AttachmentAreaOffset, '\0');
        area += layout.jpeg;
        word = std::uint32_t(at - 8);
    }
    return area;
}

} // namespace

QByteArray buildFile(const SitAttachmentSpec &layout)
{
    SitFileContents contents = layout.image;
    contents.id = layout.id;
    contents.soundPos = layout.soundPos;
    contents.soundKind = layout.soundKind;
    contents.attachmentCode = layout.attachmentCode;
    contents.attachmentArea = attachmentArea(layout, contents.attachmentWord);
    contents.length = layout.length;
    QByteArray file = SitWriter::buildFile(contents);
    if (!layout.appendedWave.isEmpty())
        file = appendWave(file, layout.appendedWave);
    return file;
}

QByteArray appendWave(QByteArray sitFile, const QByteArray &wave)
{
    // The position is one past the last SIT byte, written as eight zero-padded digits; a
    // 156160-byte file gives 00156161.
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
    return WholeFileWriter::writeWhole(path, bytes);
}

} // namespace SitAttachmentWriter
