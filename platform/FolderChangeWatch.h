#pragma once

#include <sys/types.h>

// Tells whether a folder's entries may have changed since they were read, from a kernel
// watch taken on the open folder before the read. Only a folder on a local file system is
// watched, where the kernel reports every change made to it; on a network share or a user-
// space file system the folder always counts as changed.
class FolderChangeWatch
{
public:
    FolderChangeWatch();
    ~FolderChangeWatch();
    FolderChangeWatch(const FolderChangeWatch &) = delete;
    FolderChangeWatch &operator=(const FolderChangeWatch &) = delete;

    // Watches the folder open on folderDescriptor in place of any earlier one. Call it before
    // the entries are read, so that a change made during the read counts. False when the
    // folder cannot be watched.
    bool watch(int folderDescriptor);

    // Whether folderDescriptor is the watched folder itself (not another one now found under
    // its name) and no entry was made, removed or renamed in it since watch().
    bool unchanged(int folderDescriptor);

    void forget();

private:
    bool noEventsQueued();

    int m_queue = -1;
    int m_watch = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
