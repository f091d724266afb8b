#include "portlink/PortFiles.h"

#include "platform/PathWalk.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PortFiles {
namespace {

std::string systemReason(int error)
{
    if (error == ELOOP)
        return "its symbolic links lead round in a loop";
    return std::strerror(error);
}

// Why a file of this kind is neither read nor replaced.
std::string notRegular(mode_t mode)
{
    return S_ISDIR(mode) ? systemReason(EISDIR) : "not a regular file";
}

using PathWalk::Descriptor;

WriteOutcome failed(std::string* reason, const std::string& why)
{
    if (reason)
        *reason = why;
    return WriteOutcome::Failed;
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(put);
    }
    return true;
}

// Why a write does not reach its folder, worded as the other writers word it.
std::string refusalOf(const PathWalk::Landing& landing)
{
    if (landing.stop == PathWalk::Stop::ForeignLink)
        return "the link " + landing.path
            + " belongs to another user and lies in a folder that every user may write to; such a link is not followed";
    return systemReason(landing.error);
}

std::string partialName(const std::string& name)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(std::random_device()()));
    return "." + name + "." + suffix + ".part";
}

} // namespace

ReadOutcome readSettings(const std::string& path, long long longest, std::string* contents, std::string* reason)
{
    contents->clear();
    // Without O_NONBLOCK the open of a pipe would wait for a writer that may never come.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat facts {};
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT)
            return ReadOutcome::Missing;
        // A socket cannot be opened, nor a device on a folder mounted without devices; their
        // status still says what they are.
        const bool known = ::stat(path.c_str(), &facts) == 0 && !S_ISREG(facts.st_mode);
        *reason = known ? notRegular(facts.st_mode) : systemReason(error);
        return ReadOutcome::Refused;
    }
    if (::fstat(file.get(), &facts) != 0) {
        *reason = systemReason(errno);
        return ReadOutcome::Refused;
    }
    if (!S_ISREG(facts.st_mode)) {
        *reason = notRegular(facts.st_mode);
        return ReadOutcome::Refused;
    }
    if (facts.st_size > longest) {
        *reason = "the file is " + std::to_string(facts.st_size) + " bytes long, longer than any such file (at most "
            + std::to_string(longest) + ")";
        return ReadOutcome::Refused;
    }
    contents->resize(std::size_t(facts.st_size));
    std::size_t got = 0;
    while (got < contents->size()) {
        const ssize_t count = ::read(file.get(), contents->data() + got, contents->size() - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            *reason = systemReason(errno);
            contents->clear();
            return ReadOutcome::Refused;
        }
        if (count == 0)
            break;
        got += std::size_t(count);
    }
    contents->resize(got);
    return ReadOutcome::Read;
}

WriteOutcome writeWhole(const std::string& requested, const std::string& bytes, std::string* reason)
{
    if (requested.empty() || requested.back() == '/')
        return failed(reason, systemReason(EISDIR));
    // A link is written through: the file is made or replaced where the link leads, and the
    // link stays. Every later step acts in the folder the walk opened.
    const PathWalk::Landing landing = PathWalk::toFile(requested);
    if (!landing.reached())
        return failed(reason, refusalOf(landing));
    const int folder = landing.folder.get();
    const char* name = landing.name.c_str();
    struct stat existing {};
    const bool replaces = ::fstatat(folder, name, &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replaces && errno != ENOENT)
        return failed(reason, systemReason(errno));
    // The rename would put a file in place of a device, pipe or folder.
    if (replaces && !S_ISREG(existing.st_mode))
        return failed(reason, notRegular(existing.st_mode));
    std::string partial;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        partial = partialName(landing.name);
        fd = ::openat(folder, partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            return failed(reason, systemReason(errno));
    }
    if (fd < 0)
        return failed(reason, systemReason(EEXIST));
    Descriptor written(fd);
    // The lock tells the download window's clean-up that this partial file is being written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (replaces)
        ::fchmod(fd, existing.st_mode & 07777);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0 || ::close(written.release()) != 0
        || ::renameat(folder, partial.c_str(), folder, name) != 0) {
        const int error = errno;
        ::unlinkat(folder, partial.c_str(), 0);
        return failed(reason, systemReason(error));
    }
    if (::fsync(folder) != 0) {
        if (reason)
            *reason = systemReason(errno);
        return WriteOutcome::NotConfirmed;
    }
    return WriteOutcome::Written;
}

bool makeFolders(const std::string& folder, std::string* reason)
{
    const PathWalk::Landing landing = PathWalk::toFolder(folder, PathWalk::Making::MissingFolders);
    if (!landing.reached() && reason)
        *reason = refusalOf(landing);
    return landing.reached();
}

} // namespace PortFiles
