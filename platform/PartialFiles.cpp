#include "platform/PartialFiles.h"

#include "platform/NativePath.h"
#include "platform/PathWalk.h"

#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PartialFiles {
namespace {

constexpr QByteArrayView Ending(".part");
constexpr qsizetype SuffixLength = 8;

bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The name of the target whose partial file is called fileName, a partial file's name.
QByteArrayView targetOf(QByteArrayView fileName)
{
    return fileName.sliced(1, fileName.size() - 1 - 1 - SuffixLength - Ending.size());
}

// Removes the entry name of the open folder when it is a regular file (not a link) whose
// writer's lock can be taken.
bool removeIfUnheld(int folder, const char *name)
{
    const int descriptor = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    struct stat info;
    const bool removable = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)
                           && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(folder, name, 0) == 0;
    ::close(descriptor);
    return removable;
}

// Removes from folder every leftover partial file whose target is called target, or of any
// target when target is empty. The folder is found by the writers' rule of links.
int removeLeftoversIn(const QByteArray &folder, QByteArrayView target)
{
    PathWalk::Landing landing = PathWalk::toFolder(folder.toStdString());
    DIR *listing = landing.reached() ? ::fdopendir(landing.folder.get()) : nullptr;
    if (!listing)
        return 0;
    landing.folder.release(); // the listing closes it
    int removed = 0;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArrayView name(entry->d_name);
        if (isPartialName(name) && (target.isEmpty() || targetOf(name) == target)
            && removeIfUnheld(::dirfd(listing), entry->d_name))
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

} // namespace

QByteArray nameFor(QByteArrayView name, unsigned suffix)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", suffix);
    return '.' + name.toByteArray() + '.' + QByteArray(hex) + Ending.toByteArray();
}

bool isPartialName(QByteArrayView fileName)
{
    // "." name "." eight digits ".part", the name at least one byte.
    const qsizetype least = 1 + 1 + 1 + SuffixLength + Ending.size();
    if (fileName.size() < least || fileName.front() != '.' || !fileName.endsWith(Ending))
        return false;
    const QByteArrayView suffix = fileName.chopped(Ending.size()).last(SuffixLength);
    const qsizetype dot = fileName.size() - Ending.size() - SuffixLength - 1;
    if (fileName[dot] != '.')
        return false;
    for (const char c : suffix) {
        if (!isLowerHex(c))
            return false;
    }
    return true;
}

bool holdWhileWriting(int descriptor)
{
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

int removeLeftovers(const QString &folder)
{
    return folder.isEmpty() ? 0 : removeLeftoversIn(NativePath::encode(folder), {});
}

int removeLeftoversOf(const QString &target)
{
    const QByteArray path = NativePath::encode(target);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0 || slash + 1 == path.size())
        return 0;
    return removeLeftoversIn(path.left(slash + 1), QByteArrayView(path).sliced(slash + 1));
}

} // namespace PartialFiles
