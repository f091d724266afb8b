#pragma once

#include "tools/sitwriter/SitFileContents.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// SIT image files with each kind of attachment, laid out as the cameras and the sound
// embedding write them: a SIT file of the SIT writer with the attachments placed behind
// its pixels.
struct SitAttachmentSpec
{
    QByteArray id = "PYRL 3.50 "; // 10 bytes; bytes 4..9 carry the format version
    std::optional<std::uint8_t> attachmentCode; // last byte of SoundKind: 1 note, 2 picture, 3 both
    QByteArray soundPos; // up to 8 bytes, NUL-padded (a separate note's name)
    QByteArray soundKind; // up to 3 bytes, NUL-padded (its extension)

    QByteArray note; // a camera sound note at byte 156168
    QByteArray jpeg; // code 2: at byte 156168; otherwise at jpegOffset
    // Where the JPEG starts when a note comes first (default right after the note); the
    // word at 156160 then holds jpegOffset − 8.
    std::optional<std::int64_t> jpegOffset;
    QByteArray appendedWave; // appended at the end as the sound embedding does
    std::optional<std::int64_t> length; // padded with zeros or cut to this length

    SitFileContents image; // the picture and calibration; its id and sound fields are replaced
};

namespace SitAttachmentWriter {

constexpr std::int64_t PlainFileSize = 156160;
constexpr std::int64_t AttachmentAreaOffset = 156168;

QByteArray buildFile(const SitAttachmentSpec &layout);

// Appends a WAV file to a SIT file as the sound embedding does: at the old end, with
// SoundPos the 1-based start as eight digits and SoundKind "WAV".
QByteArray appendWave(QByteArray sitFile, const QByteArray &wave);

// A small JPEG picture of the given size and colour (0xRRGGBB).
QByteArray jpegPicture(int width, int height, std::uint32_t rgb = 0x3080C0);

// Writes the whole file at once (a regular target only).
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace SitAttachmentWriter
