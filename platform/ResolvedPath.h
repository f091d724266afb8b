#pragma once

#include <QString>

// Where a path leads once its links are followed, as a read of the path follows them.
namespace ResolvedPath {

// The folder of the file the path leads to: the path's own folder, as written, when its last
// part is no link; for a link, the folder of the file at the end of its links, not the
// link's own. Empty for a link that leads to nothing.
QString folderOf(const QString &path);

} // namespace ResolvedPath
