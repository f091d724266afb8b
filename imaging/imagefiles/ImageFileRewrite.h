#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Changes to a user's image file in place (comment, memo, appended sound) are made on a
// copy: the whole new file is written beside the image, synced and renamed over it, so
// that a crash at any instant leaves the old file or the new one, never a mix. The file's
// permissions are kept and never changed to make a write possible.
namespace ImageFileRewrite {

enum class Failure {
    None,
    Missing, // no such file (it is never created)
    ReadOnly, // the file's write permission is off
    WrongKind, // not a file of the kind the change is for
    Changed, // the file is no longer as it was when it was opened
    Unreadable,
    WriteFailed, // the new file could not be written or renamed in; the old one stays
    NotConfirmed, // the new file replaced the old one, but the system did not confirm it is on disk
};

// Larger files are no camera image.
inline constexpr qint64 MaximumLength = qint64(256) * 1024 * 1024;

// The whole file, when it exists, is a regular file, is not read-only and not larger than
// MaximumLength; otherwise nothing, with the reason in *why.
std::optional<QByteArray> readWhole(const QString &path, Failure *why);

// Replaces the file with bytes as described above; false, with the old file untouched,
// when it cannot. A write the system refused leaves its reason ("No space left on device")
// in *systemReason.
bool replaceWhole(const QString &path, const QByteArray &bytes, Failure *why, QString *systemReason = nullptr);

} // namespace ImageFileRewrite
