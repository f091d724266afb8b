#pragma once

#include <QByteArray>
#include <QString>

// Files that are not what their names say, made in a test's own folder: the kinds of file a
// reader must refuse at once, and recordings far longer than memory that take no disk.
namespace HostileFiles {

enum class Kind { DeviceLink, Fifo, Socket };

// Makes a symbolic link to /dev/zero, a FIFO or a listening-socket file at path.
bool make(Kind kind, const QString &path);
const char *describe(Kind kind);

// A sparse file of length bytes: head at the start, tail at the end, holes between.
bool writeSparse(const QString &path, const QByteArray &head, qint64 length, const QByteArray &tail);

} // namespace HostileFiles
