/*
 * Takes over the current DiskCalls while it lives and restores the previous one on destruction, so
 * nested instances must end in reverse order of creation.
 */
#include "platform/testing/CountingDisk.h"

#include <cerrno>

#include <sys/stat.h>

CountingDisk::CountingDisk(Step failing) : m_failing(failing), m_previous(DiskCalls::setCurrent(this)) {}

CountingDisk::~CountingDisk()
{
    DiskCalls::setCurrent(m_previous);
}

// Counting comes before any failure, so a failed step is still counted; syncedFolders keys by
// inode, so two syncs of one folder add one entry but add two to folderSyncs.
int CountingDisk::fsync(int descriptor)
{
    struct stat facts {};
    const bool folder = ::fstat(descriptor, &facts) == 0 && S_ISDIR(facts.st_mode);
    if (folder) {
        syncedFolders.insert(facts.st_ino);
        ++folderSyncs;
    } else {
        ++fileSyncs;
    }
    return failsAt(folder ? Step::FolderSync : Step::FileSync) ? -1 : DiskCalls::fsync(descriptor);
}

int CountingDisk::close(int descriptor)
{
    // The descriptor is gone even when the close reports an error.
    const int closed = DiskCalls::close(descriptor);
    return failsAt(Step::Close) ? -1 : closed;
}

bool CountingDisk::failsAt(Step step) const
{
    if (step != m_failing)
        return false;
    errno = EIO;
    return true;
}
