#include "viewer/imagefiles/ImageSound.h"

#include "viewer/imagefiles/AttachmentFiles.h"
#include "viewer/imagefiles/CameraSoundNote.h"
#include "viewer/imagefiles/SoundNoteConversion.h"
#include "viewer/imagefiles/SoundNoteFiles.h"

#include "platform/WaveDevice.h"

#include <optional>

namespace {

// Writes the WAV made for the image and opens it. No WAV (rejected or unreadable source)
// or a failed write leaves no working file and both buttons hidden; a device that refuses
// the file hides both buttons but keeps the file, which the next open removes.
ImageSoundOutcome openImageWave(WaveDevice &device, const std::optional<QByteArray> &wave, const QString &imageName,
                                bool embeddable)
{
    ImageSoundOutcome outcome;
    const QString name = AttachmentFiles::imageWaveName(imageName);
    const QString path = AttachmentFiles::workingPath(name);
    AttachmentFiles::removeWorkingFile(path);
    if (!wave || !AttachmentFiles::writeFresh(path, *wave)) {
        AttachmentFiles::removeWorkingFile(path);
        return outcome;
    }
    outcome.tempPath = path;
    outcome.tempName = name;
    if (device.open(path)) {
        outcome.playButtonVisible = true;
        outcome.embedButtonVisible = embeddable;
    }
    return outcome;
}

} // namespace

ImageSoundOutcome ExtractEmbeddedSound(WaveDevice &device, const QString &imagePath, const QString &imageName,
                                       float formatVersion, bool canEmbedSound)
{
    const bool oldCamera = SoundNoteConversion::isOldCamera(formatVersion);
    return openImageWave(device, SoundNoteFiles::waveFromNote(imagePath, CameraSoundNote::SitFileOffset, oldCamera), imageName,
                         canEmbedSound);
}

ImageSoundOutcome ConvertSoundFile(WaveDevice &device, const QString &soundPath, const QString &imageName,
                                   QByteArrayView imageHeader, bool canEmbedSound)
{
    const bool oldCamera =
        SoundNoteConversion::isOldCamera(SoundNoteConversion::idVersionOfSeparateNote(imageHeader));
    return openImageWave(device, SoundNoteFiles::waveFromNote(soundPath, 0, oldCamera), imageName, canEmbedSound);
}

ImageSoundOutcome OpenImageSound(WaveDevice &device, qint64 position, const QString &imagePath,
                                 const QString &imageName)
{
    return openImageWave(device, SoundNoteFiles::storedWave(imagePath, position), imageName, false);
}
