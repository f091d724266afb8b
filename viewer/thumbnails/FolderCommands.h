#pragma once

#include <QString>

// The browser's folder commands on the target folder: making a folder in it and renaming
// it. A new name must be one plain path component; a folder is never renamed over another
// one, and the places of the folder choice (home, "/", mounted volumes) are never renamed.
namespace FolderCommands {

// The new folder's path (ending in "/"), or an empty text when it could not be made.
QString createFolder(const QString &parent, const QString &name);

// Whether folder is "/" or one of the places the folder choice starts from.
bool isPlace(const QString &folder);

enum class RenameOutcome { Renamed, IsPlace, NoParent, Failed };

struct Rename
{
    RenameOutcome outcome = RenameOutcome::Failed;
    QString newPath; // ending in "/", when renamed
};

Rename renameFolder(const QString &folder, const QString &newName);

} // namespace FolderCommands
