#pragma once

#include "platform/FileIdentity.h"
#include "platform/NameEntry.h"

#include <QString>

#include <optional>

// A file the user chose in the browser, as it was when chosen: what its name held (a link is
// an entry of its own) and the file it led to. The file commands act on it only while both
// are still so in the folder they find it in: a file put under the name since, or written
// since, is neither copied, moved nor deleted in its place.
struct ChosenFile
{
    QString path;
    std::optional<NameEntry> entry;
    std::optional<FileIdentity> file; // where the name led, links followed

    static ChosenFile asNow(const QString &path);
};
