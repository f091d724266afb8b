#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// SIT image files with each kind of attachment, laid out as the cameras and the sound
// embedding write them. The pixels are left zero; only the header fields that describe
// attachments are filled.
struct SitAttachmentSpec
{
    QByteArray id = "PYRL 3.50 "; // 10 bytes; bytes 4..9 carry the format version
    std::optional<std::uint8_t> attachmentCode; // last byte of SoundKind: 1 note, 2 picture, 3 both
    QByteArray soundPos; // up to 8 bytes, NUL-padded (a separate note's name)
    QByteArray soundKind; // up to 3 bytes, NUL-padded (its extension)

    QByteArray note; // a camera sound note at byte 156168
    QByteArray jpeg; // code 2: at byte 156168; otherwise at jpegOffset
    // Code 3: where the JPEG starts (default right after the note); the word at 156160
    // then holds jpegOffset − 8.
    std::optional<std::int64_t> jpegOffset;
    QByteArray appendedWave; // appended at the end as the sound embedding does
    std::optional<std::int64_t> length; // padded with zeros or cut to this length
};

namespace SitAttachmentWriter {

constexpr std::int64_t HeaderSize = 1024;
constexpr std::int64_t PlainFileSize = 156160;
constexpr std::int64_t PositionWordOffset = 156160;
constexpr std::int64_t AttachmentAreaOffset = 156168;

QByteArray buildFile(const SitAttachmentSpec &spec);

// Appends a WAV file to a SIT file as the sound embedding does: at the old end, with
// SoundPos the 1-based start as eight digits and SoundKind "WAV".
QByteArray appendWave(QByteArray sitFile, const QByteArray &wave);

// A small JPEG picture of the given size and colour.
QByteArray jpegPicture(int width, int height, std::uint32_t rgb = 0x3080C0);

bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace SitAttachmentWriter
