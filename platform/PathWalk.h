#pragma once

#include <string>

#include <sys/stat.h>
#include <sys/types.h>

// Where a write of a path lands, found part by part as the system finds it, and held open:
// every folder of the path is opened from the one before it, without the system following a
// link, and each link met (a folder of the path, the file's own name, a part of where another
// link leads) is followed by the rule the system keeps when it guards shared folders, whatever
// the machine's setting of that guard: a link in a folder that is sticky and writable by all
// (a /tmp-like folder) is followed only when it belongs to the user running the program or to
// the folder's owner. Another user's link there would let that user lead the write onto any
// file of ours. Each link is judged against the folder it lies in, opened, and its target
// taken from that very link.
//
// The walk answers an open descriptor of the folder the file lands in: a writer makes, syncs,
// renames and removes its files relative to it, so that the folder written is the folder
// judged, however the names on the way change meanwhile.
//
// Plain C++ on the system's calls alone, so that the transport library, which needs nothing
// beyond the C++ runtime, walks by the very same rule as every other writer.
namespace PathWalk {

enum class Stop {
    Reached,     // the folder is open; the file may or may not be there yet
    Loop,        // more links in a row than the system follows
    ForeignLink, // a link of another user in a folder open to all stands on the way
    SystemError, // error: why the system could not open a folder of the way or read a link
};

// As many links as the system itself follows in one path before it calls them a loop.
inline constexpr int mostLinksInARow = 40;

// Which missing folders the walk makes (with the usual permissions, as mkdir makes them).
enum class Making {
    Nothing,
    // The last folder of the path alone, in a folder that is there.
    LastFolder,
    // Every missing folder of the path as given; where a link leads on, the folder it names
    // itself, and only in a folder that is there.
    MissingFolders,
};

// An open descriptor, closed with its owner.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) noexcept : m_descriptor(descriptor) {}
    ~Descriptor();
    Descriptor(Descriptor &&other) noexcept : m_descriptor(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }
    int release() noexcept;
    void reset(int descriptor = -1) noexcept;

private:
    int m_descriptor = -1;
};

struct Landing
{
    Stop stop = Stop::SystemError;
    int error = 0; // the system's error for SystemError, ELOOP for Loop
    // Reached: the file (or folder) reached, as the walk named it; ForeignLink: the link.
    std::string path;
    Descriptor folder; // Reached: the folder, open to sync
    std::string name;  // Reached by toFile or toName: the name in folder
    bool reached() const { return stop == Stop::Reached; }
};

// The folder that a write of the file at path lands in, and the file's name there: the file's
// own links are followed too, so that name is no link at the time of the walk (or nothing yet).
Landing toFile(const std::string &path, Making making = Making::Nothing);
// The same for a file called name in an open folder, whose path is folderPath.
Landing toFileIn(int folder, const std::string &folderPath, const std::string &name);
// The folder the name at path itself stands in, and that name: the folders on the way and
// their links are walked as toFile walks them, but the last name is never followed, so that a
// link there is the entry to replace or remove, as a link. A path whose last part names no
// entry of a folder ("." or "..", or a path ending in "/") stops with EISDIR.
Landing toName(const std::string &path, Making making = Making::Nothing);
// The same for the name in an open folder, whose path is folderPath.
Landing toNameIn(int folder, const std::string &folderPath, const std::string &name);
// The folder at path itself.
Landing toFolder(const std::string &path, Making making = Making::Nothing);

// The system's rule for a link that is not the running user's own: followed out of a folder
// that is not both sticky and writable by all, or that the link's owner owns.
bool mayFollowOthersLink(const struct stat &link, const struct stat &folder);

} // namespace PathWalk
