/*
 * While the object lives it is the current DiskCalls handler, and the previous handler returns
 * when it is destroyed; its fsync fails with EIO for folders and passes every other descriptor on.
 */
#include "platform/testing/UnconfirmedFolderSync.h"

#include <cerrno>

#include <sys/stat.h>

UnconfirmedFolderSync::UnconfirmedFolderSync() : m_previous(DiskCalls::setCurrent(this)) {}

UnconfirmedFolderSync::~UnconfirmedFolderSync()
{
    DiskCalls::setCurrent(m_previous);
}

int UnconfirmedFolderSync::fsync(int descriptor)
{
    struct stat facts {};
    // A descriptor that fstat cannot describe is passed on as well.
    if (::fstat(descriptor, &facts) != 0 || !S_ISDIR(facts.st_mode))
        return DiskCalls::fsync(descriptor);
    errno = EIO;
    return -1;
}
