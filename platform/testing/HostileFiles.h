#pragma once

#include <QByteArray>
#include <QString>

// Files that are not what their names say, made in a test's own folder: the kinds of file a
// reader must refuse at once, and recordings far longer than memory that take no disk.
namespace HostileFiles {

enum class Kind {
    DeviceLink,         // a symbolic link to /dev/zero (to a twin of it beside the link, run as root)
    Fifo,
    Socket,             // a listening socket's file
    Folder,
    HugeWithoutLineEnd, // a sparse file of 2.2 GB without a line end
    RandomDeviceLink,   // a symbolic link to /dev/urandom (likewise)
    LinkLoop,           // a symbolic link to a link back to it
    Empty,
    RandomBytes,        // 4000 bytes that are no file format, the same in every run
    DanglingLink,       // a symbolic link to a name not taken beside it ("<name>.elsewhere")
    LinkIntoMissingFolder, // a symbolic link to a name in a folder that does not exist
    Unreadable,         // a file of text without read permission (write permission only)
    Utf16Text,          // settings text in UTF-16 with its byte-order mark
};

// Makes a file of the kind at path.
bool make(Kind kind, const QString &path);
const char *describe(Kind kind);
// The kind's name as a test's name may carry it.
const char *name(Kind kind);
// A regular file (of whatever length): a writer may replace it.
bool isRegular(Kind kind);
// A link that leads to no file: a reader finds the file missing, a writer writes through it.
bool isDanglingLink(Kind kind);

// Every kind that no settings file can be, for a reader that must refuse them all.
inline constexpr Kind allKinds[] = {Kind::DeviceLink, Kind::Fifo, Kind::Socket, Kind::Folder, Kind::HugeWithoutLineEnd};
// Every kind, for the table of every file the suite reads or writes.
inline constexpr Kind everyKind[] = {Kind::Fifo,         Kind::DeviceLink,            Kind::RandomDeviceLink,
                                     Kind::Socket,       Kind::Folder,                Kind::HugeWithoutLineEnd,
                                     Kind::LinkLoop,     Kind::Empty,                 Kind::RandomBytes,
                                     Kind::DanglingLink, Kind::LinkIntoMissingFolder, Kind::Unreadable,
                                     Kind::Utf16Text};

// A sparse file of length bytes: head at the start, tail at the end, holes between.
bool writeSparse(const QString &path, const QByteArray &head, qint64 length, const QByteArray &tail);

} // namespace HostileFiles
