/*
 * Turns the current image's sound, wherever the SIT reader found it, into a WAV working file named
 * after the image and opens it in the view's wave device. The three public functions differ only
 * in where the WAV comes from: the note inside the SIT file at SitAttachments::AreaOffset, a
 * separate note file read from its start, or a WAV already stored in the image at a position. Each
 * hands its bytes, or nothing, to openImageWave, which writes the file and decides the buttons.
 * LoadImageSound closes the device, picks the function by data.soundSource and copies the outcome
 * into CurrentImage and the view.
 */
#include "imaging/imagefiles/ImageSound.h"

#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/imagefiles/AttachmentView.h"
#include "imaging/imagefiles/SitAttachments.h"
#include "imaging/imagefiles/SitImageData.h"
#include "imaging/imagefiles/SoundNoteConversion.h"
#include "imaging/imagefiles/SoundNoteFiles.h"
#include "imaging/state/ViewerState.h"

#include "platform/WaveDevice.h"

#include <optional>

namespace {

// Writes the WAV made for the image and opens it. No WAV (rejected or unreadable source)
// or a failed write leaves no working file and both buttons hidden. A device that refuses
// the file (no sound output) hides only the play button: embedding needs the file alone.
ImageSoundOutcome openImageWave(WaveDevice &device, const std::optional<QByteArray> &wave, const QString &imageName,
                                bool embeddable)
{
    ImageSoundOutcome outcome;
    const QString name = AttachmentFiles::imageWaveName(imageName);
    const QString path = AttachmentFiles::workingPath(name);
    // A file left under this name by an earlier image goes first, so that the device is never
    // handed an old sound.
    AttachmentFiles::removeWorkingFile(path);
    if (!wave || !AttachmentFiles::writeFresh(path, *wave, &outcome.notWritten)) {
        // A write that failed partway may have left a piece of a file; it is removed, and the
        // default outcome (empty paths, both buttons hidden) carries only what writeFresh put in
        // notWritten.
        AttachmentFiles::removeWorkingFile(path);
        return outcome;
    }
    outcome.tempPath = path;
    outcome.tempName = name;
    // The play button follows the device alone, and the embed button the caller's flag alone, so
    // each can show without the other.
    outcome.playButtonVisible = device.open(path);
    outcome.embedButtonVisible = embeddable;
    return outcome;
}

} // namespace

ImageSoundOutcome ExtractEmbeddedSound(WaveDevice &device, const QString &imagePath, const QString &imageName,
                                       float formatVersion, bool canEmbedSound)
{
    const bool oldCamera = SoundNoteConversion::isOldCamera(formatVersion);
    // The note sits inside the SIT file at the attachment area, so it is read from that offset;
    // the old-camera flag comes from the image's format version.
    const std::optional<QByteArray> wave = SoundNoteFiles::waveFromNote(imagePath, SitAttachments::AreaOffset, oldCamera);
    return openImageWave(device, wave, imageName, canEmbedSound);
}

ImageSoundOutcome ConvertSoundFile(WaveDevice &device, const QString &soundPath, const QString &imageName,
                                   QByteArrayView imageHeader, bool canEmbedSound)
{
    // A separate note has no format version of its own here; the old-camera flag comes from the id
    // version kept in the image's SIT header instead.
    const bool oldCamera =
        SoundNoteConversion::isOldCamera(SoundNoteConversion::idVersionOfSeparateNote(imageHeader));
    // The separate file is the note itself, so it is read from offset 0.
    return openImageWave(device, SoundNoteFiles::waveFromNote(soundPath, 0, oldCamera), imageName, canEmbedSound);
}

ImageSoundOutcome OpenImageSound(WaveDevice &device, qint64 position, const QString &imagePath,
                                 const QString &imageName)
{
    // Always false: this WAV is already stored in the image, so it is not offered for embedding.
    return openImageWave(device, SoundNoteFiles::storedWave(imagePath, position), imageName, false);
}

AttachmentFiles::WriteFailure LoadImageSound(ViewerState &state, AttachmentView &view, const SitImageData &data)
{
    CurrentImage &image = state.image;
    WaveDevice &device = view.imageSoundDevice();
    // Closed before any source is read, so that every path below, None included, leaves no earlier
    // sound open.
    device.close();

    ImageSoundOutcome outcome;
    switch (data.soundSource) {
    case SitSoundSource::InFile:
        outcome = ExtractEmbeddedSound(device, image.gImagePath, image.gImageName, image.gFormatVersion,
                                       image.gCanEmbedSound);
        break;
    case SitSoundSource::SeparateFile: {
        // Only this source sets gSoundFile; the other sources leave it as it was.
        image.gSoundFile = AttachmentFiles::separateSoundPath(image.gImagePath, data.separateSoundName);
        // The view spans exactly SitHeader::Size bytes of the stored header.
        const QByteArrayView header(reinterpret_cast<const char *>(image.gSitHeader.bytes.data()), SitHeader::Size);
        outcome = ConvertSoundFile(device, image.gSoundFile, image.gImageName, header, image.gCanEmbedSound);
        break;
    }
    case SitSoundSource::Appended:
        outcome = OpenImageSound(device, data.appendedSoundPosition, image.gImagePath, image.gImageName);
        break;
    // The outcome stays default: no working file and both buttons hidden, so the previous image's
    // sound is never offered.
    case SitSoundSource::None:
        break;
    }
    // Written on every path, empty included, so the previous image's working path never remains.
    image.gSoundTempPath = outcome.tempPath;
    image.gSoundTempName = outcome.tempName;
    view.setPlaySoundButtonVisible(outcome.playButtonVisible);
    view.setEmbedSoundButtonVisible(outcome.embedButtonVisible);
    return outcome.notWritten;
}
