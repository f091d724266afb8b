/*
 * Installs itself as the current DiskCalls while it lives, and runs the action at the first fsync
 * of a regular file, never a folder's.
 */
#include "platform/testing/ActionAtFileSync.h"

#include <utility>

#include <sys/stat.h>

ActionAtFileSync::ActionAtFileSync(std::function<void()> action)
    : m_action(std::move(action)), m_previous(DiskCalls::setCurrent(this))
{
}

ActionAtFileSync::~ActionAtFileSync()
{
    DiskCalls::setCurrent(m_previous);
}

int ActionAtFileSync::fsync(int descriptor)
{
    struct stat facts {};
    if (m_action && ::fstat(descriptor, &facts) == 0 && S_ISREG(facts.st_mode))
        std::exchange(m_action, nullptr)();
    return DiskCalls::fsync(descriptor);
}
