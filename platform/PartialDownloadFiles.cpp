/*
 * Finds leftover partial files in one folder and removes those no writer still locks: a writer
 * locks its file with holdWhileWriting, and cleanup only removes a file once the same exclusive
 * lock succeeds on it.
 */
#include "platform/PartialDownloadFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PartialDownloadFiles {
namespace {

// Removes path when it is a regular file (not a link) whose writer's lock can be taken.
bool removeIfUnheld(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps the open from waiting on a
    // special file.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    struct stat info;
    const bool removable = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)
                           && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlink(name.constData()) == 0;
    ::close(descriptor);
    return removable;
}

} // namespace

std::string nameFor(const std::string &name, unsigned suffix)
{
    char hex[16];
    // For name "a.txt" and suffix 255 this gives ".a.txt.000000ff.part".
    std::snprintf(hex, sizeof hex, "%08x", suffix);
    return "." + name + "." + hex + ".part";
}

bool isPartialName(const QString &fileName)
{
    // Dots match newlines too, so a name holding one still counts.
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.part$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

bool holdWhileWriting(int descriptor)
{
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

int removeLeftovers(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    int removed = 0;
    // The wildcard only narrows the list; isPartialName then checks the exact shape.
    const QStringList hidden = dir.entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : hidden) {
        if (isPartialName(name) && removeIfUnheld(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace PartialDownloadFiles
