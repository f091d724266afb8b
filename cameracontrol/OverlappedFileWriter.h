#pragma once

#include "cameracontrol/LocalFileWriter.h"

#include <functional>
#include <future>
#include <string>
#include <vector>

// A LocalFileWriter whose writes and final flush run beside the caller, so that the disk
// works while the camera answers the next request. Each chunk is copied before write
// returns, so the caller may reuse its buffer at once. The rules stay those of
// LocalFileWriter: the file appears under its final name only at a successful commit, and
// any failed write makes the commit fail.
class OverlappedFileWriter {
public:
    explicit OverlappedFileWriter(std::string target);
    ~OverlappedFileWriter();
    OverlappedFileWriter(const OverlappedFileWriter&) = delete;
    OverlappedFileWriter& operator=(const OverlappedFileWriter&) = delete;

    // False when the partial file cannot be made (no such folder, no permission).
    bool begin();
    // Starts writing a copy of the bytes once the previous chunk is written; false when an
    // earlier chunk failed to write.
    bool write(const char* bytes, long length);
    // Starts flushing what was written to the disk.
    void flushInBackground();
    // Waits for the writes and the flush, then renames the file into place.
    LocalFileWriter::CommitResult commit();

private:
    bool waitForPending();
    void runBeside(std::function<bool()> task);

    LocalFileWriter m_file;
    std::vector<char> m_chunk;
    std::future<bool> m_pending;
    bool m_failed = false;
};
