/*
 * Answers questions about paths from stat, lstat and access calls on the encoded native path, and
 * finds a file by name without regard to case. Each answer comes from a fresh call, so two calls
 * can disagree when the file changes between them. statPath fails an empty path without any call,
 * and it follows links.
 */
#include "platform/FileFacts.h"

#include "common/PlatformMessage.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

bool statPath(const QString &path, struct stat &info)
{
    return !path.isEmpty() && ::stat(NativePath::encode(path).constData(), &info) == 0;
}

bool processInGroup(gid_t group)
{
    // Checks the effective group first, then the supplementary list, whose size getgroups reports
    // when asked with 0; only the entries it then fills are checked.
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int filled = ::getgroups(count, groups.data());
    for (int i = 0; i < filled; ++i) {
        if (groups[static_cast<size_t>(i)] == group)
            return true;
    }
    return false;
}

} // namespace

bool FileFacts::isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool FileFacts::exists(const QString &path)
{
    struct stat info;
    return statPath(path, info);
}

bool FileFacts::isTaken(const QString &path)
{
    struct stat info;
    if (path.isEmpty())
        return false;
    // stat fails with ENOENT only when nothing is there or a link leads nowhere; any other
    // failure, such as a link loop or a denied search, counts as taken.
    return statPath(path, info) || errno != ENOENT;
}

QString FileFacts::systemReason(int error)
{
    if (error == ELOOP)
        return PlatformText(PlatformMessage::LinkLoop);
    return QString::fromLocal8Bit(std::strerror(error));
}

bool FileFacts::isFile(const QString &path)
{
    struct stat info;
    return statPath(path, info) && S_ISREG(info.st_mode);
}

bool FileFacts::isLink(const QString &path)
{
    struct stat info;
    // lstat looks at the name itself, so a link that leads nowhere still counts.
    return !path.isEmpty() && ::lstat(NativePath::encode(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool FileFacts::isFolder(const QString &path)
{
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

bool FileFacts::takesNewFiles(const QString &folder)
{
    // AT_EACCESS checks with the effective ids; making an entry needs both write and search
    // permission on the folder.
    return isFolder(folder)
           && ::faccessat(AT_FDCWD, NativePath::encode(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

qint64 FileFacts::size(const QString &path)
{
    struct stat info;
    // An empty file also gives 0.
    return statPath(path, info) ? qint64(info.st_size) : 0;
}

bool FileFacts::isReadOnly(const QString &path)
{
    struct stat info;
    return statPath(path, info) && isReadOnly(info);
}

bool FileFacts::isReadOnly(const struct stat &info)
{
    // The programs never change their user, and asking the system costs a call each time.
    static const uid_t user = ::geteuid();
    // For the superuser, mode 0444 is read-only and 0644 is not.
    if (user == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    // The class is chosen in the order owner, group, others, and only its bit counts: mode 0464
    // owned by this user is read-only, although the group may write.
    if (user == info.st_uid)
        return (info.st_mode & S_IWUSR) == 0;
    if (processInGroup(info.st_gid))
        return (info.st_mode & S_IWGRP) == 0;
    return (info.st_mode & S_IWOTH) == 0;
}

bool FileFacts::isSameFile(const QString &first, const QString &second)
{
    struct stat one;
    struct stat other;
    return statPath(first, one) && statPath(second, other) && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

qint64 FileFacts::changeTime(const struct stat &info)
{
    // For example, two seconds and five nanoseconds give 2000000005.
    return qint64(info.st_ctim.tv_sec) * 1000000000 + qint64(info.st_ctim.tv_nsec);
}

std::optional<FileIdentity> FileFacts::identity(const QString &path)
{
    struct stat info;
    if (!statPath(path, info))
        return std::nullopt;
    return FileIdentity{quint64(info.st_dev), quint64(info.st_ino)};
}

QString FileFacts::findInFolder(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return {};
    // An empty folder means the working folder.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // An exact name of any kind wins without a listing.
    if (exists(dir.filePath(name)))
        return dir.filePath(name);
    // Each entry's name is read and nothing more: a recording's frame is looked for at every
    // step, in a folder of as many files as it has frames. Of several spellings, the first in
    // a listing sorted by name wins.
    DIR *entries = ::opendir(NativePath::encode(dir.path()).constData());
    if (!entries)
        return {};
    QString found;
    while (const dirent *entry = ::readdir(entries)) {
        const QString candidate = NativePath::decode(entry->d_name);
        if (candidate == QLatin1String(".") || candidate == QLatin1String(".."))
            continue;
        // Names that are equal apart from case keep the smallest in QString order, which compares
        // UTF-16 units, so of "IMG.JPG" and "img.jpg", "IMG.JPG" wins.
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || candidate < found))
            found = candidate;
    }
    ::closedir(entries);
    return found.isEmpty() ? QString() : dir.filePath(found);
}

bool FileFacts::hasExtension(const QString &path, const QString &extension)
{
    if (extension.isEmpty())
        return false;
    const QString dotted = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    // The path must be longer than the dotted extension, so ".sit" alone does not count, while
    // "a.SIT" does for "sit".
    return path.size() > dotted.size() && path.endsWith(dotted, Qt::CaseInsensitive);
}
