/*
 * Builds a WAV for a thumbnail from an image's embedded note, from a separate sound file or from a
 * WAV appended to the image, writes it to a working file and opens it in the device through
 * openConvertedWave. The two note procedures close the device and remove the old working file
 * first, then read the image's first 1024 bytes to tell an old camera by its id version, which
 * decides the rate. Only the working files are written.
 */
#include "imaging/imagefiles/ThumbnailSound.h"
#include "imaging/imagefiles/CameraSoundNote.h"
#include "imaging/imagefiles/SitAttachments.h"
#include "imaging/imagefiles/SoundNoteConversion.h"
#include "imaging/imagefiles/SoundNoteFiles.h"

#include "platform/WaveDevice.h"

#include <optional>

namespace {

constexpr qint64 SitHeaderSize = 1024;

QByteArray imageHeader(const QString &imageFile)
{
    // A failed read gives an empty header, which the version readers turn into empty text.
    return AttachmentFiles::readFrom(imageFile, 0, SitHeaderSize).value_or(QByteArray());
}

// Writes the WAV and opens it in the device; on any failure the device is closed and the
// working file removed.
bool openConvertedWave(WaveDevice &device, const std::optional<QByteArray> &wave, const QString &output,
                       AttachmentFiles::WriteFailure *notWritten)
{
    // Each step runs only when the one before succeeded: nothing is written without a wave,
    // nothing opened when the write failed.
    if (wave && AttachmentFiles::writeFresh(output, *wave, notWritten) && device.open(output))
        return true;
    device.close();
    AttachmentFiles::removeWorkingFile(output);
    return false;
}

} // namespace

bool OpenEmbeddedSoundRecord(WaveDevice &device, const QString &imageFile, AttachmentFiles::WriteFailure *notWritten)
{
    // The device may still hold the working file from the last sound, so it is closed before that
    // file is removed.
    device.close();
    const QString output = AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::ThumbnailNoteWave));
    AttachmentFiles::removeWorkingFile(output);
    const bool oldCamera =
        SoundNoteConversion::isOldCamera(SoundNoteConversion::idVersionOfEmbeddedNote(imageHeader(imageFile)));
    // The note is read from the image's attachment area.
    const std::optional<QByteArray> wave = SoundNoteFiles::waveFromNote(imageFile, SitAttachments::AreaOffset, oldCamera);
    return openConvertedWave(device, wave, output, notWritten);
}

bool OpenSoundRecord(WaveDevice &device, const QString &soundFile, const QString &imageFile,
                     AttachmentFiles::WriteFailure *notWritten)
{
    device.close();
    const QString output = AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::ThumbnailWave));
    AttachmentFiles::removeWorkingFile(output);
    const bool oldCamera =
        SoundNoteConversion::isOldCamera(SoundNoteConversion::idVersionOfSeparateNote(imageHeader(imageFile)));
    return openConvertedWave(device, SoundNoteFiles::waveFromNote(soundFile, 0, oldCamera), output, notWritten);
}

bool OpenEmbeddedWave(WaveDevice &device, qint64 position, const QString &imageFile,
                      AttachmentFiles::WriteFailure *notWritten)
{
    const QString output = AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::ThumbnailWave));
    // The stored WAV is copied as it is; no version is read, as no rate is chosen.
    return openConvertedWave(device, SoundNoteFiles::storedWave(imageFile, position), output, notWritten);
}

bool IsSoundFile(const QString &path)
{
    // Only the head is read, however long the file.
    const std::optional<QByteArray> head = AttachmentFiles::readFrom(path, 0, CameraSoundNote::HeaderSize);
    return head && CameraSoundNote::readHeader(*head).has_value();
}

void DeleteTempSound()
{
    // The same path that OpenSoundRecord and OpenEmbeddedWave write; the embedded note's working
    // file is left alone.
    AttachmentFiles::removeWorkingFile(AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::ThumbnailWave)));
}
