#pragma once

#include <QByteArrayView>

// Where the attachments of a SIT file lie, by its format version and attachment code.
namespace SitAttachments {

constexpr qint64 PlainFileLength = 156160; // header, pixels and the unused block
constexpr qint64 PositionWordOffset = 156160; // JPEG position of a code-3 file, minus 8
constexpr qint64 AreaOffset = 156168; // sound note or JPEG

// A camera sound note follows the pixel block. idVariant is id byte 8 (the version-3.1 rule).
bool hasSoundNote(float version, unsigned char idVariant, int attachmentCode, qint64 fileLength);

// The 1-based position of the attached visible-light JPEG, or 0 when there is none or the
// stored position is unusable.
qint64 visiblePosition(float version, int attachmentCode, QByteArrayView file);

} // namespace SitAttachments
