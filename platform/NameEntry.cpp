#include "platform/NameEntry.h"

#include "platform/NativePath.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<struct stat> entryStatus(const QByteArray &path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return info;
}

bool holds(const QByteArray &path, const FileIdentity &file)
{
    const std::optional<struct stat> info = entryStatus(path);
    return info && quint64(info->st_dev) == file.device && quint64(info->st_ino) == file.inode;
}

// Moves path to a fresh hidden name of its folder, never over another file; that name, or
// nothing with errno set.
std::optional<QByteArray> moveAside(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = path.left(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray aside = folder + ".removing." + QByteArray::number(quint32(random()), 16);
        if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, aside.constData(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno != EEXIST)
            return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

// Puts what was moved aside back under its name, unless the name was taken again meanwhile:
// that file then keeps the name, and the one moved aside stays under its hidden name.
void putBack(const QByteArray &aside, const QByteArray &path)
{
    ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE);
}

} // namespace

std::optional<NameEntry> NameEntry::of(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<struct stat> info = entryStatus(NativePath::encode(path));
    if (!info)
        return std::nullopt;
    return NameEntry{{quint64(info->st_dev), quint64(info->st_ino)}, qint64(info->st_ctim.tv_sec),
                     qint64(info->st_ctim.tv_nsec)};
}

NameEntry::Removal NameEntry::removeIfStill(const QString &path, const FileIdentity &file, int *error)
{
    const QByteArray name = NativePath::encode(path);
    if (!holds(name, file))
        return Removal::Changed;
    const std::optional<QByteArray> aside = moveAside(name);
    if (!aside) {
        // A file system that cannot refuse to replace in a rename: the name is checked once
        // more, just before it goes.
        if (errno == EINVAL) {
            if (!holds(name, file))
                return Removal::Changed;
            if (::unlink(name.constData()) == 0)
                return Removal::Removed;
        }
        *error = errno;
        return Removal::Failed;
    }
    // The move changed the entry's status time; the file itself is what must match.
    if (!holds(*aside, file)) {
        putBack(*aside, name);
        return Removal::Changed;
    }
    if (::unlink(aside->constData()) == 0)
        return Removal::Removed;
    *error = errno;
    putBack(*aside, name);
    return Removal::Failed;
}
