/*
 * Gives the folder of the file a path leads to, resolving a final link through realpath before
 * cutting at the last slash.
 */
#include "platform/ResolvedPath.h"

#include "platform/FileFacts.h"
#include "platform/NativePath.h"

#include <climits>
#include <cstdlib>

namespace ResolvedPath {
namespace {

QString folderPart(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // No slash gives ".", a slash only at the start gives "/"; "/x/a" gives "/x".
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

QString folderOf(const QString &path)
{
    if (!FileFacts::isLink(path))
        return folderPart(path);
    char resolved[PATH_MAX];
    if (!::realpath(NativePath::encode(path).constData(), resolved))
        return {};
    return folderPart(NativePath::decode(resolved));
}

} // namespace ResolvedPath
