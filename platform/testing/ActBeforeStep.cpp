/*
 * Installs itself as the current DiskCalls while it lives and puts the previous one back when
 * destroyed. The act runs once, before the first call matching the chosen step, and every call is
 * then passed on.
 */
#include "platform/testing/ActBeforeStep.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

ActBeforeStep::ActBeforeStep(Step step, std::function<void()> act, Exchange exchange)
    : m_step(step), m_act(std::move(act)), m_exchange(exchange), m_previous(DiskCalls::setCurrent(this))
{
}

ActBeforeStep::~ActBeforeStep()
{
    DiskCalls::setCurrent(m_previous);
}

void ActBeforeStep::actAt(Step step)
{
    // Only the first matching call acts; later calls of the same step pass straight through.
    if (step != m_step || m_acted)
        return;
    m_acted = true;
    m_act();
}

int ActBeforeStep::fsync(int descriptor)
{
    struct stat facts {};
    // fstat tells a folder's sync from the partial file's; when it fails, no act runs.
    if (::fstat(descriptor, &facts) == 0)
        actAt(S_ISDIR(facts.st_mode) ? Step::SyncFolder : Step::SyncPartialFile);
    return DiskCalls::fsync(descriptor);
}

int ActBeforeStep::openat(int folder, const char *name, int flags, mode_t mode)
{
    if (flags & O_CREAT)
        actAt(Step::MakePartialFile);
    return DiskCalls::openat(folder, name, flags, mode);
}

int ActBeforeStep::renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    actAt(Step::PutInPlace);
    if ((flags & RENAME_EXCHANGE) && m_exchange == Exchange::Impossible) {
        errno = EINVAL;
        return -1;
    }
    return DiskCalls::renameat2(fromFolder, from, toFolder, to, flags);
}

int ActBeforeStep::unlinkat(int folder, const char *name, int flags)
{
    actAt(Step::RemoveName);
    return DiskCalls::unlinkat(folder, name, flags);
}
