#include "cameracontrol/LocalFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

LocalFileWriter::LocalFileWriter(std::string target) : m_target(std::move(target)) {}

LocalFileWriter::~LocalFileWriter()
{
    discard();
}

bool LocalFileWriter::begin()
{
    if (m_target.empty() || m_target.back() == '/')
        return false;
    const auto slash = m_target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        const std::string candidate = folder + "." + name + "." + suffix + ".part";
        m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_partialPath = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool LocalFileWriter::write(const char* bytes, long length)
{
    long done = 0;
    while (m_fd >= 0 && done < length) {
        const ssize_t put = ::write(m_fd, bytes + done, static_cast<std::size_t>(length - done));
        if (put > 0)
            done += put;
        else if (put < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    if (m_fd >= 0 && done > 0) {
        // Only a head start: any error of the disk is met again by the sync at commit.
        ::sync_file_range(m_fd, m_written, done, SYNC_FILE_RANGE_WRITE);
        m_written += done;
        m_synced = false;
    }
    m_failed = m_failed || done != length;
    return !m_failed;
}

bool LocalFileWriter::flush()
{
    if (m_fd < 0 || m_failed)
        return false;
    m_synced = ::fsync(m_fd) == 0;
    m_failed = !m_synced;
    return m_synced;
}

LocalFileWriter::CommitResult LocalFileWriter::commit()
{
    if (m_fd < 0)
        return NotCreated;
    // The bytes reach the disk before the name does, so a crash never leaves a short file
    // under the final name.
    const bool synced = m_synced || ::fsync(m_fd) == 0;
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (!synced || closed != 0 || m_failed) {
        discard();
        return WriteFailed;
    }
    if (std::rename(m_partialPath.c_str(), m_target.c_str()) != 0) {
        discard();
        return NotCreated;
    }
    m_partialPath.clear();
    return Committed;
}

void LocalFileWriter::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_partialPath.empty())
        ::unlink(m_partialPath.c_str());
    m_partialPath.clear();
}
