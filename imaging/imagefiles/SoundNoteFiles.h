#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The sound conversions applied to files, which are opened read-only.
namespace SoundNoteFiles {

// The WAV made from the camera sound note that starts at a 0-based offset of the file.
std::optional<QByteArray> waveFromNote(const QString &path, qint64 offset, bool oldCamera);
// The same at rate samples per second, or at the note's own rate when rate is 0.
std::optional<QByteArray> waveFromNoteAtRate(const QString &path, qint64 offset, quint32 rate);

// The WAV file stored in the file from a 1-based position to its end.
std::optional<QByteArray> storedWave(const QString &path, qint64 position);

} // namespace SoundNoteFiles
