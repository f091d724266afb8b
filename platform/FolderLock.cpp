#include "platform/FolderLock.h"

#include "platform/FileFacts.h"
#include "platform/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A lock the file system cannot keep, as opposed to one another process holds.
bool isUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == EBADF;
}

} // namespace

FolderLock::FolderLock(const QString &folder, std::chrono::milliseconds wait)
{
    m_descriptor = ::open(NativePath::encode(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) {
        m_errorText = FileFacts::systemReason(errno);
        return;
    }
    // flock cannot wait with a bound: it is asked again and again, less often as time passes.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause(1);
    while (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK) {
            m_outcome = isUnsupported(error) ? Outcome::Unsupported : Outcome::Failed;
            m_errorText = FileFacts::systemReason(error);
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            m_outcome = Outcome::Busy;
            return;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    m_outcome = Outcome::Held;
}

FolderLock::~FolderLock()
{
    // Closing the descriptor lets the lock go.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}
