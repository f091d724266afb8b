#include "platform/PathWalk.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace PathWalk {

Descriptor::~Descriptor()
{
    reset();
}

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other)
        reset(other.release());
    return *this;
}

int Descriptor::release() noexcept
{
    return std::exchange(m_descriptor, -1);
}

void Descriptor::reset(int descriptor) noexcept
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = descriptor;
}

bool mayFollowOthersLink(const struct stat &link, const struct stat &folder)
{
    const bool openToAll = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !openToAll || folder.st_uid == link.st_uid;
}

namespace {

// What the walk ends at: a file to write (its own links followed), a name itself (a link as
// a link) or a folder.
enum class Target { File, Name, Folder };

struct Part
{
    std::string name;
    bool makeable; // under Making::MissingFolders, a missing folder of this name is made
    bool made = false; // made once by the walk: never again, whatever took it away
};

std::string joined(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Whether the last part of path names no entry of a folder: ".", ".." or nothing after a "/".
bool namesNoEntry(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    return last.empty() || last == "." || last == "..";
}

// The names of path, without the empty ones and "." (each names the folder it stands in).
std::deque<Part> partsOf(const std::string &path, bool makeable)
{
    std::deque<Part> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        std::string name = path.substr(start, slash - start);
        if (!name.empty() && name != ".")
            parts.push_back({std::move(name), makeable});
        start = slash + 1;
    }
    return parts;
}

// The names of a file's path. One that ends as a folder's ("image.sit/", "image.sit/.") keeps
// a last "." as the file's name: its last name is then entered as a folder, as the system
// enters it, and no file is reached.
std::deque<Part> fileParts(const std::string &path, bool makeable)
{
    std::deque<Part> parts = partsOf(path, makeable);
    if (namesNoEntry(path))
        parts.push_back({".", false});
    return parts;
}

Descriptor opened(const char *path)
{
    return Descriptor(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

Landing stopped(Stop stop, int error, std::string path)
{
    Landing landing;
    landing.stop = stop;
    landing.error = error;
    landing.path = std::move(path);
    return landing;
}

// The folder the walk ended in, opened so that it can be synced; where the user may search it
// but not read it, held as it was walked (its sync then fails with the system's reason).
Landing reached(Descriptor folder, std::string path, std::string name)
{
    Landing landing;
    landing.stop = Stop::Reached;
    landing.path = std::move(path);
    landing.name = std::move(name);
    const int readable = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    landing.folder = readable >= 0 ? Descriptor(readable) : std::move(folder);
    return landing;
}

class Walk
{
public:
    Walk(Descriptor start, std::string startPath, Target target, Making making)
        : m_here(std::move(start)), m_herePath(std::move(startPath)), m_target(target), m_making(making)
    {
    }

    Landing along(std::deque<Part> parts)
    {
        m_ahead = std::move(parts);
        if (!m_here.isOpen())
            return stopped(Stop::SystemError, errno, m_herePath);
        while (!m_ahead.empty()) {
            Part part = std::move(m_ahead.front());
            m_ahead.pop_front();
            if (m_ahead.empty() && m_target == Target::Name)
                return ownName(part);
            if (m_ahead.empty() && m_target == Target::File) {
                if (std::optional<Landing> end = fileNamed(part))
                    return std::move(*end);
            } else if (std::optional<Landing> refusal = intoFolder(part)) {
                return std::move(*refusal);
            }
        }
        // A file's path that names a folder ("/", or a link leading to "..") has no file's name.
        if (m_target != Target::Folder)
            return stopped(Stop::SystemError, EISDIR, m_herePath);
        return reached(std::move(m_here), m_herePath, {});
    }

private:
    // The name itself, whatever it holds: where the walk ends.
    Landing ownName(const Part &part)
    {
        const std::string path = joined(m_herePath, part.name);
        if (part.name == "..")
            return stopped(Stop::SystemError, EISDIR, path);
        return reached(std::move(m_here), path, part.name);
    }

    // The file's own name: where the walk ends, unless it is a link.
    std::optional<Landing> fileNamed(const Part &part)
    {
        const std::string path = joined(m_herePath, part.name);
        if (part.name == ".." || part.name == ".")
            return stopped(Stop::SystemError, EISDIR, path);
        struct stat facts {};
        if (::fstatat(m_here.get(), part.name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                return reached(std::move(m_here), path, part.name);
            return stopped(Stop::SystemError, errno, path);
        }
        if (!S_ISLNK(facts.st_mode))
            return reached(std::move(m_here), path, part.name);
        Descriptor link(::openat(m_here.get(), part.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!link.isOpen() && errno != ENOENT)
            return stopped(Stop::SystemError, errno, path);
        if (link.isOpen() && ::fstat(link.get(), &facts) != 0)
            return stopped(Stop::SystemError, errno, path);
        // Gone or made a file meanwhile: the file is what the name holds now.
        if (!link.isOpen() || !S_ISLNK(facts.st_mode))
            return reached(std::move(m_here), path, part.name);
        return follow(link, facts, path);
    }

    // Steps into the folder called part, made first when it is missing and may be made.
    std::optional<Landing> intoFolder(Part part)
    {
        const std::string path = joined(m_herePath, part.name);
        if (part.name == "..") {
            // The folder above the one walked into, as the system takes "..": never a link.
            Descriptor above(::openat(m_here.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!above.isOpen())
                return stopped(Stop::SystemError, errno, path);
            enter(std::move(above), path);
            return std::nullopt;
        }
        Descriptor folder(::openat(m_here.get(), part.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.isOpen()) {
            enter(std::move(folder), path);
            return std::nullopt;
        }
        const int error = errno;
        if (error == ENOENT && mayMake(part)) {
            if (::mkdirat(m_here.get(), part.name.c_str(), 0777) != 0 && errno != EEXIST)
                return stopped(Stop::SystemError, errno, path);
            // Opened as any other folder: whatever holds the name now is judged by the rule.
            part.made = true;
            m_ahead.push_front(std::move(part));
            return std::nullopt;
        }
        if (error != ENOTDIR && error != ELOOP)
            return stopped(Stop::SystemError, error, path);
        Descriptor link(::openat(m_here.get(), part.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat facts {};
        if (!link.isOpen() || ::fstat(link.get(), &facts) != 0)
            return stopped(Stop::SystemError, errno, path);
        if (!S_ISLNK(facts.st_mode))
            return stopped(Stop::SystemError, ENOTDIR, path);
        return follow(link, facts, path);
    }

    bool mayMake(const Part &part) const
    {
        if (part.made)
            return false;
        switch (m_making) {
        case Making::Nothing:
            return false;
        case Making::LastFolder:
            return m_ahead.size() == (m_target == Target::Folder ? 0u : 1u);
        case Making::MissingFolders:
            return part.makeable;
        }
        return false;
    }

    void enter(Descriptor folder, std::string path)
    {
        m_here = std::move(folder);
        m_herePath = std::move(path);
    }

    // Takes the way on to where the link leads, if the rule lets it be followed: the target
    // read from the link judged, and its names walked from the link's own folder.
    std::optional<Landing> follow(const Descriptor &link, const struct stat &facts, const std::string &path)
    {
        if (m_links == mostLinksInARow)
            return stopped(Stop::Loop, ELOOP, path);
        if (facts.st_uid != ::geteuid()) {
            struct stat folder {};
            if (::fstat(m_here.get(), &folder) != 0)
                return stopped(Stop::SystemError, errno, path);
            if (!mayFollowOthersLink(facts, folder))
                return stopped(Stop::ForeignLink, 0, path);
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(link.get(), "", target, sizeof target);
        if (length < 0)
            return stopped(Stop::SystemError, errno, path);
        if (length == 0 || std::size_t(length) >= sizeof target)
            return stopped(Stop::SystemError, length == 0 ? ENOENT : ENAMETOOLONG, path);
        ++m_links;
        const std::string next(target, std::size_t(length));
        if (next.front() == '/') {
            Descriptor root = opened("/");
            if (!root.isOpen())
                return stopped(Stop::SystemError, errno, "/");
            enter(std::move(root), "/");
        }
        // Where the link leads on, the folder it names itself may be made, in a folder that is there.
        // The file's own link leads to the file's path: one that names a folder reaches no file.
        const bool ownLink = m_target == Target::File && m_ahead.empty();
        std::deque<Part> names = ownLink ? fileParts(next, false) : partsOf(next, false);
        if (!names.empty())
            names.back().makeable = true;
        m_ahead.insert(m_ahead.begin(), names.begin(), names.end());
        return std::nullopt;
    }

    Descriptor m_here;
    std::string m_herePath;
    Target m_target;
    Making m_making;
    std::deque<Part> m_ahead;
    int m_links = 0;
};

Landing walk(const std::string &path, Target target, Making making)
{
    if (path.empty())
        return stopped(Stop::SystemError, ENOENT, path);
    if (target == Target::Name && namesNoEntry(path))
        return stopped(Stop::SystemError, EISDIR, path);
    const bool absolute = path.front() == '/';
    Walk walk(opened(absolute ? "/" : "."), absolute ? "/" : "", target, making);
    return walk.along(target == Target::File ? fileParts(path, true) : partsOf(path, true));
}

Landing walkIn(int folder, const std::string &folderPath, const std::string &name, Target target)
{
    if (target == Target::Name && namesNoEntry(name))
        return stopped(Stop::SystemError, EISDIR, joined(folderPath, name));
    Walk walk(Descriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0)), folderPath, target, Making::Nothing);
    return walk.along(target == Target::File ? fileParts(name, false) : partsOf(name, false));
}

} // namespace

Landing toFile(const std::string &path, Making making)
{
    return walk(path, Target::File, making);
}

Landing toFileIn(int folder, const std::string &folderPath, const std::string &name)
{
    return walkIn(folder, folderPath, name, Target::File);
}

Landing toName(const std::string &path, Making making)
{
    return walk(path, Target::Name, making);
}

Landing toNameIn(int folder, const std::string &folderPath, const std::string &name)
{
    return walkIn(folder, folderPath, name, Target::Name);
}

Landing toFolder(const std::string &path, Making making)
{
    return walk(path, Target::Folder, making);
}

} // namespace PathWalk
