#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <optional>

// A user's file written whole or not at all. The bytes go to a hidden file beside the target,
// each write straight to the file system and checked there (no buffer whose last flush a
// full disk could fail unseen), then the file is synced and renamed over the target, and the
// folder synced. Until the rename an existing target stays as it was; a writer dropped
// without commit removes its partial file. A link is written through: the file is made or
// replaced where its chain of links ends, and the links stay; where the folder it leads into
// does not exist, the write is refused. A link of another user in a folder that is sticky and
// writable by all is not followed (see LinkChain): nothing is written. A read-only target is
// refused, and so is one that is no regular file (a device, pipe or folder, also behind a
// link) and a name whose links lead round in a loop. A failure keeps the system's reason ("No
// space left on device") for the user.
class WholeFileWriter
{
public:
    enum class Failure {
        None,
        NotCreated,
        WriteFailed,
        NotRenamed,
        // The file was renamed over the target, but the sync of its folder failed: the new
        // file is in place and may not survive a power cut.
        NotConfirmed,
    };

    explicit WholeFileWriter(const QString &target);
    // The target as the file system names it, bytes that need not be valid UTF-8.
    explicit WholeFileWriter(QByteArray nativeTarget);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Makes the partial file. Without permissions set, the file takes those of the target it
    // replaces, or the usual ones of a new file.
    bool begin(std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // Every byte reaches the file or the writer fails; the disk starts on them at once.
    bool write(QByteArrayView bytes);
    // Syncs what was written so far, so that commit has little left to wait for.
    bool sync();
    // Syncs, closes and renames over the target; false when any step before failed.
    bool commit();
    // Commit in two steps, for files written together (see WholeFileBatch): putInPlace syncs,
    // closes and renames over the target; confirm syncs the folder, which confirms every file
    // renamed into it before. takeConfirmation instead gives this file the outcome of another's
    // confirm in the same folder.
    bool putInPlace();
    bool confirm();
    void takeConfirmation(const WholeFileWriter &sameFolder);
    // The folder the file is renamed into, once begin has followed the target's links.
    QByteArray folder() const;
    void discard();

    Failure failure() const { return m_failure; }
    QString errorText() const { return m_errorText; }
    QByteArray partialPath() const { return m_partialPath; }

    // The whole write in one call; on failure *error holds the system's reason and *failure
    // what failed.
    static bool writeWhole(const QString &target, QByteArrayView bytes, QString *error = nullptr,
                           std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                           Failure *failure = nullptr);

    // Where a chain of links that starts at nativePath ends, followed by LinkChain's rule: the
    // file a write of nativePath makes or replaces, also one still to be made; nativePath
    // itself when it is no link. Nothing, and why in *refusal, when the links lead round in a
    // loop, one cannot be read, or one is another user's in a folder open to all.
    static std::optional<QByteArray> endOfLinks(const QByteArray &nativePath, QString *refusal = nullptr);

    // What the user is told of a file in place that the system did not confirm on disk: that
    // it was written, the file and the system's reason, one a line.
    static QString notConfirmedMessage(const QString &path, const QString &reason);
    // What the user is told of a failed write of path: notWritten (what was not saved), the
    // file and the system's reason, one a line; for NotConfirmed, notConfirmedMessage.
    static QString failureMessage(const QString &notWritten, const QString &path, const QString &reason,
                                  Failure failure);

private:
    bool fail(Failure failure, int error);
    bool fail(Failure failure, const QString &reason);

    QByteArray m_target;
    QByteArray m_partialPath;
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_synced = false;
    Failure m_failure = Failure::None;
    QString m_errorText;
};
