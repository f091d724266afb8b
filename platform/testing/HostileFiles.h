#pragma once

#include <QByteArray>
#include <QString>

// Files that are not what their names say, made in a test's own folder: the kinds of file a
// reader must refuse at once, and recordings far longer than memory that take no disk.
namespace HostileFiles {

enum class Kind { DeviceLink, Fifo, Socket, Folder, HugeWithoutLineEnd };

// Makes a symbolic link to /dev/zero, a FIFO, a listening-socket file, a folder or a sparse
// file of 2.2 GB without a line end at path.
bool make(Kind kind, const QString &path);
const char *describe(Kind kind);
// The kind's name as a test's name may carry it.
const char *name(Kind kind);

// Every kind, for a reader that must refuse them all (a settings file).
inline constexpr Kind allKinds[] = {Kind::DeviceLink, Kind::Fifo, Kind::Socket, Kind::Folder, Kind::HugeWithoutLineEnd};

// A sparse file of length bytes: head at the start, tail at the end, holes between.
bool writeSparse(const QString &path, const QByteArray &head, qint64 length, const QByteArray &tail);

} // namespace HostileFiles
