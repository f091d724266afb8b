/*
 * Decides from the format version, attachment code and file length whether a SIT file carries a
 * camera sound note, and reads from the file bytes where an attached visible-light JPEG starts.
 */
#include "imaging/imagefiles/SitAttachments.h"

#include <limits>

namespace SitAttachments {

bool hasSoundNote(float version, unsigned char idVariant, int attachmentCode, qint64 fileLength)
{
    const bool beyondPlainFile = fileLength > PlainFileLength;
    // At exactly 3.1 the note also needs id byte 8 at 'I' or beyond; from version 4 the length no
    // longer matters.
    if (version == 3.1f)
        return idVariant >= 'I' && beyondPlainFile;
    if (version > 3.1f && version < 4.0f)
        return beyondPlainFile;
    if (version >= 4.0f)
        return attachmentCode == 1 || attachmentCode == 3;
    return false;
}

qint64 visiblePosition(float version, int attachmentCode, QByteArrayView file)
{
    if (version < 4.0f)
        return 0;
    if (attachmentCode == 2)
        return AreaOffset + 1;
    if (attachmentCode != 3 || file.size() < PositionWordOffset + 4)
        return 0;
    const auto *b = reinterpret_cast<const unsigned char *>(file.data()) + PositionWordOffset;
    if (b[0] >= 128) // a negative position in the camera's signed word
        return 0;
    // A big-endian word plus 8 (the word is stored minus 8) plus 1 for the 1-based result: bytes
    // 00 02 62 08 give 156168 + 9 = 156177.
    const qint64 position = (qint64(b[0]) << 24 | qint64(b[1]) << 16 | qint64(b[2]) << 8 | qint64(b[3])) + 9;
    if (position > std::numeric_limits<qint32>::max())
        return 0;
    return position;
}

} // namespace SitAttachments
