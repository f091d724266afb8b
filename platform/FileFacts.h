#pragma once

#include "platform/FileIdentity.h"

#include <QString>

#include <optional>

struct stat;

// What the programs ask of a file before they read or change it. Paths are kept as the user
// or the file system gives them (NativePath: names that are not valid UTF-8 included); only
// look-ups and extension tests ignore case.
class FileFacts
{
public:
    // Whether name is one plain path component that cannot leave its folder: not empty,
    // not "." or "..", and free of "/", "\\", NUL and other control characters. Names from
    // files, the camera or the user pass this before they become part of a path.
    static bool isPlainName(const QString &name);

    // Whether anything (file or folder) exists under the path.
    static bool exists(const QString &path);
    // Whether the name is taken, whatever by: a file, a pipe, a device, a folder, or links
    // that lead round in a loop. Only nothing at all, or a link to nothing, leaves it free:
    // a file missing there is still to be made, anything else must be told and kept.
    static bool isTaken(const QString &path);
    // The reason for a failed file call as the user reads it: the program's own words where
    // the system's would mislead (a link loop is no missing file), else the system's.
    static QString systemReason(int error);
    static bool isFile(const QString &path);
    // Whether the name itself is a symbolic link, whatever it leads to (or whether it leads
    // anywhere).
    static bool isLink(const QString &path);
    static bool isFolder(const QString &path);
    // Whether new files can be made in the folder: it is a folder, and the system lets this
    // process write into it (its permissions, a file system mounted read-only).
    static bool takesNewFiles(const QString &folder);
    // The length in bytes of what the path names, 0 when nothing is there.
    static qint64 size(const QString &path);

    // Read-only as the file's write permission bits say: the bit of the class the process
    // belongs to (owner, group, others). The superuser may write whatever is not marked
    // read-only for everyone, so for it a file is read-only only when no write bit is set.
    // A missing file is not read-only.
    static bool isReadOnly(const QString &path);
    // The same, from the status of a file already asked for.
    static bool isReadOnly(const struct stat &info);

    // Whether both paths name one existing file, as the file system decides it (the same
    // file reached through another spelling, a link or "..", counts as the same).
    static bool isSameFile(const QString &first, const QString &second);
    // The file the path leads to now, links followed; nothing when there is none.
    static std::optional<FileIdentity> identity(const QString &path);
    // When the file's status last changed (its bytes, its names, its permissions), in
    // nanoseconds: a file made again byte for byte under a reused identity has another.
    static qint64 changeTime(const struct stat &info);

    // The real path of the file called name in folder, found whatever the case of its
    // letters; an exact match wins over other spellings, and of other spellings the first in
    // name order. Empty when there is none, or when name is not one plain name (see
    // isPlainName).
    static QString findInFolder(const QString &folder, const QString &name);

    // Whether path ends in "." and extension, compared without regard to case. The extension
    // may be given with or without its dot ("SIT", ".sit").
    static bool hasExtension(const QString &path, const QString &extension);
};
