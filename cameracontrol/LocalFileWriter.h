#pragma once

#include <string>

// Writes a downloaded file so that it appears under its final name only when complete: the
// bytes go to a hidden file beside the target, which is renamed over the target at commit.
// Until then an existing file of that name stays as it was; a writer that is not committed
// removes its partial file.
class LocalFileWriter {
public:
    enum CommitResult { Committed, WriteFailed, NotCreated };

    explicit LocalFileWriter(std::string target);
    ~LocalFileWriter();
    LocalFileWriter(const LocalFileWriter&) = delete;
    LocalFileWriter& operator=(const LocalFileWriter&) = delete;

    // False when the partial file cannot be made (no such folder, no permission).
    bool begin();
    // The disk starts on the bytes at once, so that a later sync has little left to wait for.
    bool write(const char* bytes, long length);
    // Syncs what was written to the disk ahead of commit, which then only renames; a failed
    // sync makes the commit fail, as the bytes may not have reached the disk.
    bool flush();
    CommitResult commit();

    const std::string& partialPath() const { return m_partialPath; }

private:
    void discard();

    std::string m_target;
    std::string m_partialPath;
    int m_fd = -1;
    long m_written = 0;
    bool m_failed = false;
    bool m_synced = false;
};
