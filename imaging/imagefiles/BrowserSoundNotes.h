#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// The image browser's sound notes: the separate sound-note file of an older SIT image,
// its conversion into the working WAV "SONVISTA.WAV" and its embedding into a SIT file.
// Image and note files are only read; an image is changed only by a whole, renamed-in
// rewrite.
namespace BrowserSoundNotes {

// "NAME.EXT" of the separate note that a SIT header names, from the header's sound fields
// as they stand (trailing blanks kept); empty when the image keeps its note inside (by
// its format version, id letter and length), names none, names an appended WAV or names
// something that is not one plain file name.
QString noteName(QByteArrayView header, qint64 fileLength);

// The note of the SIT image at imagePath in folder: the file there under that name,
// whatever the case of its letters, or folder followed by the name when there is none.
// Empty when the image names no separate note.
QString notePath(const QString &imagePath, const QString &folder);

// The note of the SIT image at imagePath beside the image itself, as notePath finds it: in
// the folder of the file the path leads to, so that a link's note is its image's.
QString notePathOf(const QString &imagePath);

// A separate note as it was read: the file read and its bytes.
struct SeparateNote
{
    QString path;
    FileIdentity file;
    QByteArray record;
};

// The separate note of the SIT image at imagePath (see notePathOf), read whole, when the file
// its header names is a sound note as the camera writes them (see
// CameraSoundNote::isWholeNote). Nothing otherwise: the image counts as one without a
// separate note, and a file it names that is no note (another image, a damaged file) is
// neither embedded, moved nor deleted with it.
std::optional<SeparateNote> separateNoteOf(const QString &imagePath);

// The rate the note is converted at for embedding into an image with this header: 2850
// for format versions below 3.1, otherwise 0 (the note's own rate).
quint32 embeddingRate(QByteArrayView header);

// The working WAV the note is converted into.
QString workingWave();

// Converts the camera sound note into the working WAV, at rate when it is above 0, else at
// the note's own. False, with no working WAV left, when the note is missing, empty, no
// camera sound note or cannot be written (the system's reason then in *notWritten); the note
// itself is never changed.
bool createWave(const QString &notePath, quint32 rate = 0, AttachmentFiles::WriteFailure *notWritten = nullptr);

// Converts the note and appends the WAV to the SIT image, whose header then names its
// position. False, with the image as it was, when the note does not convert or the image
// cannot take it (see SoundEmbedding::embed).
bool embedSound(const QString &imagePath, const QString &notePath);

} // namespace BrowserSoundNotes
