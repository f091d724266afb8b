/*
 * Fails every non-folder sync with ENOSPC while it lives, also when fstat cannot examine the
 * descriptor; folder syncs go through the usual call.
 */
#include "platform/testing/FullDiskAtSync.h"

#include <cerrno>

#include <sys/stat.h>

FullDiskAtSync::FullDiskAtSync() : m_previous(DiskCalls::setCurrent(this)) {}

FullDiskAtSync::~FullDiskAtSync()
{
    DiskCalls::setCurrent(m_previous);
}

int FullDiskAtSync::fsync(int descriptor)
{
    struct stat facts {};
    if (::fstat(descriptor, &facts) == 0 && S_ISDIR(facts.st_mode))
        return DiskCalls::fsync(descriptor);
    errno = ENOSPC;
    return -1;
}
