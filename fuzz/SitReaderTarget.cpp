// The SIT reader with what the open road takes from its header: the attachments' places,
// the stored visible-light picture and the stored sound.

#include "fuzz/FuzzInput.h"

#include "imaging/imagefiles/SitAttachments.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SoundNoteConversion.h"
#include "imaging/imagefiles/VisibleLightPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = FuzzInput::bytes(data, size);
    const SitReadResult read = SitFileReader::readBytes(file, QStringLiteral("FUZZ.SIT"));
    if (!read.ok)
        return 0;
    const SitImageData &image = read.image;
    const qint64 visible = SitAttachments::visiblePosition(image.formatVersion, image.attachmentCode, file);
    VisibleLightPicture::storedJpeg(file, visible);
    SitAttachments::hasSoundNote(image.formatVersion, 0, image.attachmentCode, file.size());
    SoundNoteConversion::storedWave(file, SitAttachments::AreaOffset + 1);
    SoundNoteConversion::toWave(QByteArrayView(file).sliced(qMin<qint64>(file.size(), SitAttachments::AreaOffset)),
                                SoundNoteConversion::isOldCamera(image.formatVersion));
    return 0;
}
