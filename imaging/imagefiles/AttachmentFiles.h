#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// File access of the attachment readers. Image and sound files are the user's: they are
// only ever opened for reading. Working files go to the private temporary folder and are
// written fresh, so a device still playing an older file of the same name is not disturbed.
namespace AttachmentFiles {

// The bytes of the file from a 0-based offset, at most maxBytes of them (all when
// negative). Empty when the file is shorter; nothing when it cannot be read.
std::optional<QByteArray> readFrom(const QString &path, qint64 offset, qint64 maxBytes = -1);

// A working file that the system refused to write: where, and the system's reason in its own
// words ("No space left on device"). Nothing happened while the reason is empty.
struct WriteFailure
{
    QString path;
    QString systemReason;
    bool happened() const { return !systemReason.isEmpty(); }
};

// Writes the bytes as a new file under path, replacing an older one only when complete. A
// write the system refused leaves the path and its reason in *failure.
bool writeFresh(const QString &path, const QByteArray &bytes, WriteFailure *failure = nullptr);

// Removes a working file; an empty path or a missing file is no error.
void removeWorkingFile(const QString &path);

// The working WAV made from the current image's sound: the image's file name with its
// last three characters replaced by "WAV" (IR000123.SIT gives IR000123.WAV).
QString imageWaveName(const QString &imageName);

// The working files of the browser and of the visible-light picture.
inline constexpr char ThumbnailWave[] = "SONVISTA.WAV";
inline constexpr char ThumbnailNoteWave[] = "TALMERIC.WAV";
inline constexpr char VisiblePicture[] = "SONVISTA.JPG";
inline constexpr char ThumbnailVisiblePicture[] = "SONVISTA2.JPG";

// The path of a working file in the private temporary folder; empty when the name is not
// one plain file name or the folder cannot be made.
QString workingPath(const QString &name);

// The sound file that an image header names beside the image: one plain name, found in the
// image's folder whatever the case of its letters. Empty when the name could leave the
// folder or no such file exists.
QString separateSoundPath(const QString &imagePath, const QString &soundName);

} // namespace AttachmentFiles
