#pragma once

#include <sys/resource.h>

// While it lives, this process may not make any file longer than the given number of bytes:
// the system refuses each write past it as a full disk would ("File too large") instead of
// ending the process. For tests of a whole window road that must meet a full disk; keep
// the scope to the one action, as every file the process writes meets the same limit.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(long maximumBytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

    bool inForce() const { return m_inForce; }

private:
    rlimit m_before{};
    void (*m_signalBefore)(int) = nullptr;
    bool m_inForce = false;
};
