#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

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
