#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Where a file writer in tools/ puts its files: only a regular file or a name not yet taken,
// in a folder. A link is written through: the file (or a folder writer's folder) is made
// where the link points and the link stays; where the folder it points into does not exist,
// the write is refused, and so is one through another user's link in a folder that is sticky
// and writable by all, wherever on the path it stands (see PathWalk). A device, a pipe, a
// socket, a folder, a link loop or a read-only file at the target is refused with the reason
// before anything is written, so that a run as root never replaces a device node and no run
// waits on a pipe. Every file is written whole (beside its target, synced, renamed over it),
// in the folder opened once on the way to it.
namespace WriterOutput {

using NamedFile = std::pair<QString, QByteArray>;

// Writes bytes to path, making its folder when it is missing. The tool's exit code: 0, or 1
// with "<tool>: cannot write <path>: <reason>" on the standard error. A file in place that the
// system did not confirm on disk counts as written (0), with "<tool>: wrote <path>; the system
// could not confirm that it is safe on disk: <reason>" on the standard error.
int writeFile(const char *tool, const QString &path, const QByteArray &bytes);
// Writes each file under its name into folder, making the folder when it is missing. Every
// target is checked before the first is written: one refused target leaves all unwritten.
int writeFolder(const char *tool, const QString &folder, const QList<NamedFile> &files);

} // namespace WriterOutput
