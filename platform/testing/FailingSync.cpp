/*
 * Takes over the current DiskCalls while it lives; fsync fails only descriptors of the chosen
 * kind, and a descriptor that fstat cannot examine goes to the usual sync.
 */
#include "platform/testing/FailingSync.h"

#include <cerrno>

#include <sys/stat.h>

FailingSync::FailingSync(Failing failing, int error)
    : m_failing(failing), m_error(error), m_previous(DiskCalls::setCurrent(this))
{
}

FailingSync::~FailingSync()
{
    DiskCalls::setCurrent(m_previous);
}

int FailingSync::fsync(int descriptor)
{
    struct stat facts {};
    if (::fstat(descriptor, &facts) != 0 || S_ISDIR(facts.st_mode) != (m_failing == Failing::Folders))
        return DiskCalls::fsync(descriptor);
    errno = m_error;
    return -1;
}
