#include "imaging/imagefiles/SoundEmbedding.h"

#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/imagefiles/SitAttachments.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitHeaderFields.h"
#include "imaging/imagefiles/WaveFile.h"
#include "imaging/state/SitHeader.h"
#include "platform/FileFacts.h"

#include <cstring>

namespace SoundEmbedding {

QByteArray withWave(const QByteArray &image, const QByteArray &wave)
{
    const qint64 position = qint64(image.size()) + 1;
    if (image.size() < SitHeader::Size || position > MaximumPosition)
        return {};
    QByteArray file = image + wave;
    file.replace(SitHeader::SoundPosOffset, SitHeader::SoundPosLength,
                 QByteArray::number(position).rightJustified(SitHeader::SoundPosLength, '0'));
    file.replace(SitHeader::SoundKindOffset, SitHeader::SoundKindLength, QByteArrayLiteral("WAV"));
    return file;
}

QByteArray embedded(const QByteArray &image, const QByteArray &wave, ImageFileRewrite::Failure *why)
{
    using ImageFileRewrite::Failure;
    *why = Failure::WrongKind;
    if (image.size() < SitFileReader::MinimumLength)
        return {};
    SitHeader header;
    std::memcpy(header.bytes.data(), image.constData(), SitHeader::Size);
    // A version-4 file keeps its attachment code in the last byte of the sound kind.
    if (SitHeaderFields::formatVersion(header) >= 4.0f)
        return {};
    if (!WaveFile::startsWithRiff(wave)) {
        *why = Failure::Unreadable;
        return {};
    }
    // Files of versions 3.1 to 3.x take every byte behind the picture for a camera sound
    // note of their own; a WAV appended to them would never be found again.
    const unsigned char idVariant = header.bytes[SitHeader::SoundVariantOffset];
    if (SitAttachments::hasSoundNote(SitHeaderFields::formatVersion(header), idVariant,
                                     SitHeaderFields::attachmentCode(header), qint64(image.size()) + wave.size()))
        return {};
    const QByteArray file = withWave(image, wave);
    if (file.isEmpty()) {
        *why = Failure::TooLargeForSound;
        return {};
    }
    *why = Failure::None;
    return file;
}

Outcome embed(const QString &imagePath, OpenedFile &opened, const QString &wavePath)
{
    using ImageFileRewrite::Failure;
    Outcome outcome;
    if (!FileFacts::hasExtension(imagePath, QStringLiteral("SIT"))) {
        outcome.failure = Failure::WrongKind;
        return outcome;
    }
    const std::optional<QByteArray> image = ImageFileRewrite::readAsOpened(imagePath, opened, &outcome.failure);
    if (!image)
        return outcome;
    // The sound may take what room an image file has left, and no more is read.
    const qint64 room = ImageFileRewrite::MaximumLength - image->size();
    const std::optional<QByteArray> wave = AttachmentFiles::readFrom(wavePath, 0, room + 1);
    if (!wave || wave->size() > room) {
        outcome.failure = wave ? Failure::NoRoomForSound : Failure::Unreadable;
        return outcome;
    }
    const QByteArray file = embedded(*image, *wave, &outcome.failure);
    if (file.isEmpty())
        return outcome;
    ImageFileRewrite::replaceWhole(imagePath, file, &outcome.failure, &outcome.systemReason, &opened);
    if (!outcome.written())
        return outcome;
    outcome.header = file.left(SitHeader::Size);
    outcome.position = image->size() + 1;
    return outcome;
}

} // namespace SoundEmbedding
