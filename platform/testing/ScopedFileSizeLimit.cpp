#include "platform/testing/ScopedFileSizeLimit.h"

#include <csignal>

ScopedFileSizeLimit::ScopedFileSizeLimit(long maximumBytes)
{
    // Ignored, the signal leaves the write to fail with EFBIG instead of ending the process.
    m_signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    if (getrlimit(RLIMIT_FSIZE, &m_before) != 0)
        return;
    const rlimit bound{rlim_t(maximumBytes), m_before.rlim_max};
    m_inForce = setrlimit(RLIMIT_FSIZE, &bound) == 0;
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    if (m_inForce)
        setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_signalBefore);
}
