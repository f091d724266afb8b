/*
 * Finds and copies out the JPEG stored at a 1-based position in an image file.
 */
#include "imaging/imagefiles/VisibleLightPicture.h"

namespace VisibleLightPicture {

bool codeCarriesPicture(int attachmentCode)
{
    return attachmentCode == 2 || attachmentCode == 3;
}

int viewButtonLeft(int attachmentCode)
{
    return attachmentCode == 1 || attachmentCode == 3 ? ButtonLeftWithSound : ButtonLeftAlone;
}

std::optional<QByteArray> storedJpeg(QByteArrayView file, qint64 position)
{
    // Requiring size > position leaves at least two bytes from position − 1, so both start bytes
    // below exist.
    if (position < 1 || file.size() <= position)
        return std::nullopt;
    const QByteArrayView stored = file.sliced(position - 1);
    if (uchar(stored[0]) != 0xFF || uchar(stored[1]) != 0xD8)
        return std::nullopt;
    return stored.toByteArray();
}

bool extractJpeg(const QString &imageFile, qint64 position, const QString &jpegPath,
                 AttachmentFiles::WriteFailure *notWritten)
{
    if (position < 1)
        return false;
    // Read from one byte before the position so that the length test sees the whole file.
    const std::optional<QByteArray> tail = AttachmentFiles::readFrom(imageFile, position - 1);
    if (!tail)
        return false;
    const std::optional<QByteArray> jpeg = storedJpeg(*tail, 1);
    return jpeg && AttachmentFiles::writeFresh(jpegPath, *jpeg, notWritten);
}

} // namespace VisibleLightPicture
