/*
 * Reads bytes from a file through AttachmentFiles and hands them to SoundNoteConversion; a failed
 * read gives nothing.
 */
#include "imaging/imagefiles/SoundNoteFiles.h"

#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/imagefiles/SoundNoteConversion.h"

namespace SoundNoteFiles {

std::optional<QByteArray> waveFromNote(const QString &path, qint64 offset, bool oldCamera)
{
    return waveFromNoteAtRate(path, offset, oldCamera ? SoundNoteConversion::OldCameraRate : 0);
}

std::optional<QByteArray> waveFromNoteAtRate(const QString &path, qint64 offset, quint32 rate)
{
    const std::optional<QByteArray> record = AttachmentFiles::readFrom(path, offset);
    if (!record)
        return std::nullopt;
    return SoundNoteConversion::toWaveAtRate(*record, rate);
}

std::optional<QByteArray> storedWave(const QString &path, qint64 position)
{
    if (position < 1)
        return std::nullopt;
    // Reading starts at the 0-based offset position − 1, so the WAV begins at position 1 of what
    // was read; positions below 1 are refused first.
    const std::optional<QByteArray> stored = AttachmentFiles::readFrom(path, position - 1);
    if (!stored)
        return std::nullopt;
    return SoundNoteConversion::storedWave(*stored, 1);
}

} // namespace SoundNoteFiles
