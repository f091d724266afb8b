#pragma once

#include <cerrno>
#include <climits>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// Where a write of a path lands: the end of its chain of symbolic links, each link's target
// taken from that link's own folder. Every link is followed as the system follows links when
// it guards shared folders, whatever the machine's setting of that guard: a link in a folder
// that is sticky and writable by all (a /tmp-like folder) is followed only when it belongs to
// the user running the program or to the folder's owner. Another user's link there would let
// that user lead the write onto any file of ours.
//
// Plain C++ on the system's calls alone, so that the transport library, which needs nothing
// beyond the C++ runtime, follows links by the very same rule as every other writer.
namespace LinkChain {

enum class Stop {
    End,         // path is where the write lands: no link, or nothing yet
    Loop,        // more links in a row than the system follows
    ForeignLink, // path is a link of another user in a folder open to all
    SystemError, // error: why the system could not tell what path is or where it leads
};

struct End {
    Stop stop = Stop::End;
    std::string path;
    int error = 0;
};

// As many links in a row as the system itself follows before it calls them a loop.
inline constexpr int mostLinksInARow = 40;

inline std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The system's rule for a link that is not the running user's own: followed out of a folder
// that is not both sticky and writable by all, or that the link's owner owns.
inline bool mayFollowOthersLink(const struct stat &link, const struct stat &folder)
{
    const bool openToAll = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !openToAll || folder.st_uid == link.st_uid;
}

inline End follow(std::string path)
{
    for (int hop = 0;; ++hop) {
        struct stat facts {};
        if (::lstat(path.c_str(), &facts) != 0)
            return errno == ENOENT ? End{Stop::End, path, 0} : End{Stop::SystemError, path, errno};
        if (!S_ISLNK(facts.st_mode))
            return {Stop::End, path, 0};
        if (hop == mostLinksInARow)
            return {Stop::Loop, path, ELOOP};
        if (facts.st_uid != ::geteuid()) {
            struct stat folder {};
            if (::stat(folderOf(path).c_str(), &folder) != 0)
                return {Stop::SystemError, path, errno};
            if (!mayFollowOthersLink(facts, folder))
                return {Stop::ForeignLink, path, 0};
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        // A link that cannot be read (changed under us) is followed no further.
        if (length < 0)
            return {Stop::SystemError, path, errno};
        if (length == 0 || std::size_t(length) >= sizeof target)
            return {Stop::SystemError, path, length == 0 ? ENOENT : ENAMETOOLONG};
        const std::string next(target, std::size_t(length));
        path = next.front() == '/' ? next : path.substr(0, path.rfind('/') + 1) + next;
    }
}

} // namespace LinkChain
