#include "platform/FolderChangeWatch.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cerrno>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// File systems whose every change passes through this machine's kernel, so that its watch
// sees it. Network and user-space file systems are left out: their entries can change
// without a word to the watch.
bool isLocalFileSystem(int descriptor)
{
    static constexpr std::array<unsigned long, 11> local = {
        0xEF53,     // ext2, ext3, ext4
        0x58465342, // xfs
        0x9123683E, // btrfs
        0x01021994, // tmpfs
        0x4D44,     // FAT (memory cards)
        0x2011BAB0, // exFAT (memory cards)
        0x7366746E, // ntfs3
        0xF2F52010, // f2fs
        0x9660,     // ISO 9660
        0x15013346, // UDF
        0x858458F6, // ramfs
    };
    struct statfs facts {};
    if (::fstatfs(descriptor, &facts) != 0)
        return false;
    return std::find(local.begin(), local.end(), static_cast<unsigned long>(facts.f_type)) != local.end();
}

constexpr uint32_t EntryChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

FolderChangeWatch::FolderChangeWatch()
    : m_queue(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
}

FolderChangeWatch::~FolderChangeWatch()
{
    if (m_queue >= 0)
        ::close(m_queue);
}

bool FolderChangeWatch::watch(int folderDescriptor)
{
    forget();
    struct stat facts {};
    if (m_queue < 0 || ::fstat(folderDescriptor, &facts) != 0 || !S_ISDIR(facts.st_mode)
        || !isLocalFileSystem(folderDescriptor))
        return false;
    // The watch goes on the very folder that is open, whatever its name leads to by now.
    const QByteArray openFolder = "/proc/self/fd/" + QByteArray::number(folderDescriptor);
    m_watch = ::inotify_add_watch(m_queue, openFolder.constData(), EntryChanges);
    if (m_watch < 0)
        return false;
    m_device = facts.st_dev;
    m_inode = facts.st_ino;
    return true;
}

bool FolderChangeWatch::unchanged(int folderDescriptor)
{
    if (m_watch < 0)
        return false;
    struct stat facts {};
    if (::fstat(folderDescriptor, &facts) != 0 || facts.st_dev != m_device || facts.st_ino != m_inode
        || !noEventsQueued()) {
        forget();
        return false;
    }
    return true;
}

void FolderChangeWatch::forget()
{
    if (m_watch >= 0)
        ::inotify_rm_watch(m_queue, m_watch);
    m_watch = -1;
    // What the old watch left queued says nothing about the next one.
    noEventsQueued();
}

// Empties the queue; true when it held nothing. Any event counts as a change: a full queue,
// an unmounted card and a removed watch included.
bool FolderChangeWatch::noEventsQueued()
{
    if (m_queue < 0)
        return false;
    alignas(inotify_event) char events[4096];
    bool empty = true;
    for (;;) {
        const ssize_t length = ::read(m_queue, events, sizeof events);
        if (length > 0) {
            empty = false;
            continue;
        }
        if (length < 0 && errno == EINTR)
            continue;
        return empty && length < 0 && errno == EAGAIN;
    }
}
