#include "platform/NameEntry.h"

#include "platform/DiskCalls.h"
#include "platform/NativePath.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

NameEntry entryOf(const struct stat &info)
{
    return NameEntry{{quint64(info.st_dev), quint64(info.st_ino)}, qint64(info.st_ctim.tv_sec),
                     qint64(info.st_ctim.tv_nsec)};
}

bool holds(int folder, const QByteArray &name, const FileIdentity &file)
{
    const std::optional<NameEntry> entry = NameEntry::in(folder, name);
    return entry && entry->file == file;
}

// Moves name to a fresh hidden name of its folder, never over another file; that name, or
// nothing with errno set.
std::optional<QByteArray> moveAside(int folder, const QByteArray &name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray aside = ".removing." + QByteArray::number(quint32(random()), 16);
        if (DiskCalls::current().renameat2(folder, name.constData(), folder, aside.constData(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno != EEXIST)
            return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

// Puts what was moved aside back under its name, unless the name was taken again meanwhile:
// that file then keeps the name, and the one moved aside stays under its hidden name.
void putBack(int folder, const QByteArray &aside, const QByteArray &name)
{
    DiskCalls::current().renameat2(folder, aside.constData(), folder, name.constData(), RENAME_NOREPLACE);
}

} // namespace

std::optional<NameEntry> NameEntry::of(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    struct stat info {};
    if (::lstat(NativePath::encode(path).constData(), &info) != 0)
        return std::nullopt;
    return entryOf(info);
}

std::optional<NameEntry> NameEntry::in(int folder, const QByteArray &name)
{
    struct stat info {};
    if (name.isEmpty() || ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return entryOf(info);
}

NameEntry::Removal NameEntry::removeIfStill(int folder, const QByteArray &name, const FileIdentity &file, int *error)
{
    if (!holds(folder, name, file))
        return Removal::Changed;
    const std::optional<QByteArray> aside = moveAside(folder, name);
    if (!aside) {
        // A file system that cannot refuse to replace in a rename: the name is checked once
        // more, just before it goes.
        if (errno == EINVAL) {
            if (!holds(folder, name, file))
                return Removal::Changed;
            if (DiskCalls::current().unlinkat(folder, name.constData(), 0) == 0)
                return Removal::Removed;
        }
        *error = errno;
        return Removal::Failed;
    }
    // The move changed the entry's status time; the file itself is what must match.
    if (!holds(folder, *aside, file)) {
        putBack(folder, *aside, name);
        return Removal::Changed;
    }
    if (DiskCalls::current().unlinkat(folder, aside->constData(), 0) == 0)
        return Removal::Removed;
    *error = errno;
    putBack(folder, *aside, name);
    return Removal::Failed;
}
