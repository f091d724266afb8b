#pragma once

#include <QString>

#include <chrono>

// An exclusive lock between processes on a folder, held for the life of the object. It is
// taken on the folder itself (flock on a descriptor of it): it needs no file and so no disk
// block, a full disk cannot refuse it, and it holds while files inside the folder are
// replaced by rename. A folder held by another process is waited for up to a bound.
class FolderLock
{
public:
    enum class Outcome {
        Held,
        // Another process held it for the whole wait.
        Busy,
        // The folder could not be opened; errorText() says why.
        Failed,
        // The folder's file system keeps no such locks (a network share may not): nothing is
        // held, and nothing can be.
        Unsupported,
    };

    FolderLock(const QString &folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    Outcome outcome() const { return m_outcome; }
    QString errorText() const { return m_errorText; }

private:
    int m_descriptor = -1;
    Outcome m_outcome = Outcome::Failed;
    QString m_errorText;
};
