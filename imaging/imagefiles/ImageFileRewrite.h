#pragma once

#include "imaging/state/OpenedFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Changes to a user's image file in place (comment, memo, appended sound) are made on a
// copy: the whole new file is written beside the image, synced and put in place of it, so
// that a crash at any instant leaves the old file or the new one, never a mix. The copy
// takes the image's place only where the image still is the file that was read: the two are
// exchanged in one step and what came out is checked, so that no file put under the image's
// name while the copy was written is replaced. The file's permissions are kept and never
// changed to make a write possible.
namespace ImageFileRewrite {

enum class Failure {
    None,
    Missing, // no such file (it is never created)
    ReadOnly, // the file's write permission is off
    WrongKind, // not a file of the kind the change is for
    Changed, // the file is no longer as it was when it was opened
    Unreadable,
    TooLargeForSound, // a sound's position behind the image would not fit its header (see SoundEmbedding)
    NoRoomForSound, // the image with the sound would be longer than MaximumLength
    WriteFailed, // the new file could not be written or renamed in; the old one stays
    NotConfirmed, // the new file replaced the old one, but the system did not confirm it is on disk
};

// Larger files are no camera image.
inline constexpr qint64 MaximumLength = qint64(256) * 1024 * 1024;

// The file as a reader read it: the file opened and its change time then, its length, and
// the first bytes of it that were read (all of it for most readers).
OpenedFile openedFile(const FileIdentity &file, qint64 changeTime, qint64 length, QByteArrayView bytesRead);

// The whole file, when it exists, is a regular file, is not read-only and not larger than
// MaximumLength; otherwise nothing, with the reason in *why. *asRead, when given, then marks
// the whole file as read.
std::optional<QByteArray> readWhole(const QString &path, Failure *why, OpenedFile *asRead = nullptr);

// The whole file as readWhole reads it, only while it is still the file opened: otherwise
// nothing, with Failure::Changed (or readWhole's reason) in *why. A rewrite of an opened
// image reads the file here, and only here.
std::optional<QByteArray> readAsOpened(const QString &path, const OpenedFile &opened, Failure *why);

// Replaces the file with bytes as described above; false, with the old file untouched,
// when it cannot. With *opened set, the file is replaced only while it is still that file
// (its identity, length and the bytes where it was read): another in its place stays, the new
// file is removed, and the failure is Failure::Changed. A write the system refused leaves its
// reason ("No space left on device") in *systemReason. Once the new file is in place
// (confirmed on disk or not), *opened (when given) is that file as it stands there, so that
// the next rewrite from the same window finds the file it made.
bool replaceWhole(const QString &path, const QByteArray &bytes, Failure *why, QString *systemReason = nullptr,
                  OpenedFile *opened = nullptr);

} // namespace ImageFileRewrite
