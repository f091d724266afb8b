#pragma once

#include <QByteArray>
#include <QString>

// Whole-file writes of the user's files (exports, settings, copies): the bytes go to a
// temporary file beside the target, are synced, and replace the target only when all of
// them are written, so a failed or interrupted write leaves the old file as it was. A
// read-only target is refused; its permissions are never changed.
namespace UserFile {

// False with the reason in *error when the file could not be written whole.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error);

} // namespace UserFile
