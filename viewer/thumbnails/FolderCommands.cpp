/*
 * Makes and renames folders through QDir, refusing names that are not plain and paths that are
 * places, and answers paths in FolderPlaces' trailing-slash form.
 */
#include "viewer/thumbnails/FolderCommands.h"

#include "platform/FileFacts.h"
#include "platform/FolderPlaces.h"

#include <QDir>
#include <QFileInfo>

namespace FolderCommands {

QString createFolder(const QString &parent, const QString &name)
{
    if (!FileFacts::isPlainName(name) || !QFileInfo(parent).isDir())
        return {};
    QDir folder(parent);
    // A name already there counts as failure, whatever kind of entry it is, as does mkdir failing.
    if (folder.exists(name) || !folder.mkdir(name))
        return {};
    return FolderPlaces::folderText(folder.filePath(name));
}

bool isPlace(const QString &folder)
{
    const QString path = FolderPlaces::folderText(folder);
    return path == QLatin1String("/") || FolderPlaces::list().contains(path);
}

Rename renameFolder(const QString &folder, const QString &newName)
{
    const QString path = FolderPlaces::folderText(folder);
    if (isPlace(path))
        return {RenameOutcome::IsPlace, {}};
    // folderText ends in "/", so the slash is chopped before taking the parent and the folder's
    // own name: "/a/b/" gives parent "/a" and name "b".
    QDir parent = QFileInfo(path.chopped(1)).dir();
    if (!parent.exists())
        return {RenameOutcome::NoParent, {}};
    const QString oldName = QFileInfo(path.chopped(1)).fileName();
    if (!FileFacts::isPlainName(newName) || !QFileInfo(path).isDir() || parent.exists(newName)
        || !parent.rename(oldName, newName))
        return {RenameOutcome::Failed, {}};
    return {RenameOutcome::Renamed, FolderPlaces::folderText(parent.filePath(newName))};
}

} // namespace FolderCommands
