#pragma once

#include "platform/PathWalk.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

#include <sys/stat.h>

// A user's file written whole or not at all. The bytes go to a hidden file beside the target,
// each write straight to the file system and checked there (no buffer whose last flush a
// full disk could fail unseen), then the file is synced and renamed over the target, and the
// folder synced. Until the rename an existing target stays as it was; a writer dropped
// without commit removes its partial file. A link is written through: the file is made or
// replaced where its chain of links ends, and the links stay; where the folder it leads into
// does not exist, the write is refused. Only where asked (setTargetLink) is a link under the
// target's own name replaced itself, as a move replaces the name it moves to. A link of another user in a folder that is sticky and
// writable by all is not followed, wherever it stands on the way (see PathWalk): nothing is
// written. The folder is opened once, when the write begins, and the partial file is made,
// synced, renamed and removed in that very folder, whatever its path leads to meanwhile. A
// read-only target is refused, and so is one that is no regular file (a device, pipe or
// folder, also behind a link) and a name whose links lead round in a loop. A failure keeps the
// system's reason ("No space left on device") for the user.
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
        // The file at the target was not the one expected (see putInPlaceOver): it stays, and
        // nothing was put in place.
        TargetChanged,
    };

    // What becomes of a link under the target's own name: written through to the file it
    // leads to, or replaced itself by the file written (what it led to stays as it is).
    enum class TargetLink { WrittenThrough, Replaced };

    // What putInPlaceOver asks of the file it would replace, open to read: whether it is the
    // one expected. exchanged: the file has just been moved out of the target's name, which
    // changed its change time.
    using Expectation = std::function<bool(int descriptor, bool exchanged)>;

    explicit WholeFileWriter(const QString &target);
    // The target as the file system names it, bytes that need not be valid UTF-8.
    explicit WholeFileWriter(QByteArray nativeTarget);
    // The file called name in an open folder, whose path is folderPath: written into that
    // folder, whatever its path leads to meanwhile.
    WholeFileWriter(int folder, const QByteArray &folderPath, const QByteArray &name);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Which missing folders of the target's path begin makes (none unless set).
    void setFolderMaking(PathWalk::Making making) { m_making = making; }
    // What begin does with a link under the target's own name (written through unless set).
    void setTargetLink(TargetLink link) { m_targetLink = link; }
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
    // putInPlace, only over the file that isExpected accepts, so that no file put under the
    // target's name meanwhile is replaced: the file is exchanged with the target in one step
    // and what came out is asked about; one not expected is exchanged back and stays, and the
    // write fails as TargetChanged. Where the file system cannot exchange two files, the
    // target is asked about just before the rename. A target gone meanwhile is not made again.
    bool putInPlaceOver(const Expectation &isExpected);
    bool confirm();
    void takeConfirmation(const WholeFileWriter &sameFolder);
    // The folder the file is renamed into, once begin has followed the target's links.
    QByteArray folder() const;
    // Whether the other writer's file goes into the very folder this one's goes into.
    bool sameFolder(const WholeFileWriter &other) const;
    // The file as it stands in place, once put there: a rename changes a file's change time.
    std::optional<struct stat> placedFile() const { return m_placed; }
    // What the file will replace, as begin found it under the name it lands on in the folder
    // it opened (a link itself, where the target's link is replaced); nothing where the name
    // was free. A writer that must not land on certain files asks this before it writes.
    std::optional<struct stat> replacedFile() const { return m_replaced; }
    void discard();

    Failure failure() const { return m_failure; }
    QString errorText() const { return m_errorText; }
    QByteArray partialPath() const { return m_partialPath; }

    // The whole write in one call; on failure *error holds the system's reason and *failure
    // what failed.
    static bool writeWhole(const QString &target, QByteArrayView bytes, QString *error = nullptr,
                           std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                           Failure *failure = nullptr);

    // Where a write of nativePath lands, its links followed by PathWalk's rule: the file a
    // write of nativePath makes or replaces, also one still to be made; nativePath itself when
    // no link stands on the way. Nothing, and why in *refusal, when the links lead round in a
    // loop, one cannot be read, one is another user's in a folder open to all, or a folder on
    // the way cannot be opened.
    static std::optional<QByteArray> endOfLinks(const QByteArray &nativePath, QString *refusal = nullptr);
    // Makes the folder at nativePath, by making as PathWalk makes folders and following links
    // by its rule; why it cannot hold files, or nothing when it is a folder now.
    static std::optional<QString> makeFolder(const QByteArray &nativePath, PathWalk::Making making);
    // Removes the name at nativePath itself (a link as a link) from its folder, reached by
    // PathWalk's rule (see PathWalk::toName); false when nothing was removed.
    static bool removeName(const QByteArray &nativePath);
    // Why a walk stopped short of where a write lands, as the user is told.
    static QString refusalOf(const PathWalk::Landing &landing);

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
    bool place(const Expectation *isExpected);
    bool renameOver();
    bool exchangeOver(const Expectation &isExpected);
    bool isExpectedAt(const QByteArray &name, const Expectation &isExpected, bool exchanged) const;
    PathWalk::Landing landing() const;

    QByteArray m_target;
    PathWalk::Making m_making = PathWalk::Making::Nothing;
    TargetLink m_targetLink = TargetLink::WrittenThrough;
    PathWalk::Descriptor m_start; // the folder the target's name is in, when given open
    PathWalk::Descriptor m_folder; // the folder the file goes into, once begun
    QByteArray m_folderPath;
    QByteArray m_name;
    QByteArray m_partialName;
    QByteArray m_partialPath;
    std::optional<struct stat> m_placed;
    std::optional<struct stat> m_replaced;
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_synced = false;
    Failure m_failure = Failure::None;
    QString m_errorText;
};
