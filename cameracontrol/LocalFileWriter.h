#pragma once

#include "cameracontrol/CameraHost.h"
#include "platform/WholeFileWriter.h"

#include <string>

// Writes a downloaded file so that it appears under its final name only when complete: the
// bytes go to a hidden file beside the target, which is renamed over the target at commit.
// Until then an existing file of that name stays as it was; a writer that is not committed
// removes its partial file. Any byte that did not reach the file fails the commit.
class LocalFileWriter {
public:
    // NotConfirmed: the file is in place under its name, but the system did not confirm its
    // folder on disk (errorText says why), so it may not survive a power cut.
    enum CommitResult { Committed, NotConfirmed, WriteFailed, NotCreated };

    explicit LocalFileWriter(const std::string& target);

    // False when the partial file cannot be made (no such folder, no permission).
    bool begin();
    // The disk starts on the bytes at once, so that a later sync has little left to wait for.
    bool write(const char* bytes, long length);
    // Syncs what was written to the disk ahead of commit, which then only renames; a failed
    // sync makes the commit fail, as the bytes may not have reached the disk.
    bool flush();
    CommitResult commit();
    // Commits as commit() does; a file that the system did not confirm on disk is told to the
    // host with the reason, as it is in place all the same.
    CommitResult commit(CameraHost& host, const char* target);
    // Whether the file is under its name after the commit.
    static bool inPlace(CommitResult result) { return result == Committed || result == NotConfirmed; }
    // Removes the name itself (a link as a link), in the folder a write of it would reach.
    static bool removeName(const std::string& target);

    std::string partialPath() const { return m_file.partialPath().toStdString(); }
    // The system's reason for a failed or unconfirmed write ("No space left on device").
    std::string errorText() const { return m_file.errorText().toStdString(); }

private:
    WholeFileWriter m_file;
};
