#pragma once

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// What a name holds at one moment, links not followed (a link is an entry of its own, apart
// from what it leads to): the file and when its status last changed. A file put under the
// name since is another entry, and so is one made anew that the system gave the same inode
// number, or the same file written or given other marks since.
struct NameEntry
{
    FileIdentity file;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    friend bool operator==(const NameEntry &, const NameEntry &) = default;

    // The entry the name holds now; nothing when there is none.
    static std::optional<NameEntry> of(const QString &path);
    // The entry called name in an open folder now (name as the file system spells it).
    static std::optional<NameEntry> in(int folder, const QByteArray &name);

    enum class Removal {
        Removed,
        Changed, // the name no longer holds the file: nothing was removed
        Failed,  // the system refused; *error says why
    };

    // Removes name from the open folder, and only while it holds file (the device and inode of
    // the name's own entry): the folder held is the one acted in, whatever its path leads to
    // meanwhile. The entry is first moved aside under a hidden name of that folder, what was
    // moved is checked, and only then removed, so that a file put under the name at any
    // instant before is never the one removed; such a file is put back under its name.
    static Removal removeIfStill(int folder, const QByteArray &name, const FileIdentity &file, int *error);
};
