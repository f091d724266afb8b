#include "cameracontrol/OverlappedFileWriter.h"

#include <new>
#include <system_error>

OverlappedFileWriter::OverlappedFileWriter(std::string target) : m_file(std::move(target)) {}

OverlappedFileWriter::~OverlappedFileWriter()
{
    waitForPending();
}

bool OverlappedFileWriter::begin()
{
    return m_file.begin();
}

bool OverlappedFileWriter::write(const char* bytes, long length)
{
    if (!waitForPending())
        return false;
    try {
        m_chunk.assign(bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        // Reported as the failed write it becomes; the camera link stays in its own state.
        m_failed = true;
        return false;
    }
    runBeside([this] { return m_file.write(m_chunk.data(), static_cast<long>(m_chunk.size())); });
    return true;
}

void OverlappedFileWriter::flushInBackground()
{
    if (waitForPending())
        runBeside([this] { return m_file.flush(); });
}

LocalFileWriter::CommitResult OverlappedFileWriter::commit()
{
    // After a failed write or flush the partial file is left to the destructor, which removes it.
    if (!waitForPending())
        return LocalFileWriter::WriteFailed;
    return m_file.commit();
}

bool OverlappedFileWriter::waitForPending()
{
    if (m_pending.valid() && !m_pending.get())
        m_failed = true;
    return !m_failed;
}

// Where no thread can be started the task runs at once: slower, never wrong.
void OverlappedFileWriter::runBeside(std::function<bool()> task)
{
    try {
        m_pending = std::async(std::launch::async, task);
    } catch (const std::system_error&) {
        std::promise<bool> done;
        done.set_value(task());
        m_pending = done.get_future();
    }
}
