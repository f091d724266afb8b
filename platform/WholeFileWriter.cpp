/*
 * Writes one file whole in a fixed order of calls. begin() walks to the target's folder, refuses a
 * read-only or non-regular target and creates a partial file with a random name beside it; write()
 * appends bytes; place() syncs, closes and renames or exchanges the partial file over the target;
 * confirm() syncs the folder. The folder stays open as m_folder, and every later call is made
 * relative to it by name. Only the first failure and its reason are kept, and discard(), which the
 * destructor also runs, closes and removes a partial file not yet in place.
 */
#include "platform/WholeFileWriter.h"

#include "common/PlatformMessage.h"
#include "platform/DiskCalls.h"
#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/PartialFiles.h"

#include <QStringList>

#include <cerrno>
#include <optional>
#include <random>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Maps Qt's owner, group and other permission flags to mode bits: ReadOwner, WriteOwner and
// ReadGroup give 0640.
mode_t modeOf(QFileDevice::Permissions permissions)
{
    static constexpr std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR},  {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP},  {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},  {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    mode_t mode = 0;
    for (const auto &[permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// A file system that cannot exchange two names answers one of these.
bool cannotExchange(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

} // namespace

QString WholeFileWriter::refusalOf(const PathWalk::Landing &landing)
{
    // A foreign link names its path, decoded back to text; any other stop gives the system's
    // reason for the error.
    if (landing.stop == PathWalk::Stop::ForeignLink)
        return PlatformText(PlatformMessage::ForeignLinkInSharedFolder,
                            {NativePath::decode(QByteArray::fromStdString(landing.path))});
    return FileFacts::systemReason(landing.error);
}

std::optional<QByteArray> WholeFileWriter::endOfLinks(const QByteArray &nativePath, QString *refusal)
{
    const PathWalk::Landing landing = PathWalk::toFile(nativePath.toStdString());
    if (landing.reached())
        return QByteArray::fromStdString(landing.path);
    if (refusal)
        *refusal = refusalOf(landing);
    return std::nullopt;
}

std::optional<QString> WholeFileWriter::makeFolder(const QByteArray &nativePath, PathWalk::Making making)
{
    const PathWalk::Landing landing = PathWalk::toFolder(nativePath.toStdString(), making);
    if (!landing.reached())
        return refusalOf(landing);
    return std::nullopt;
}

bool WholeFileWriter::removeName(const QByteArray &nativePath)
{
    const PathWalk::Landing landing = PathWalk::toName(nativePath.toStdString());
    return landing.reached() && DiskCalls::current().unlinkat(landing.folder.get(), landing.name.c_str(), 0) == 0;
}

WholeFileWriter::WholeFileWriter(const QString &target) : WholeFileWriter(NativePath::encode(target)) {}

WholeFileWriter::WholeFileWriter(QByteArray nativeTarget) : m_target(std::move(nativeTarget)) {}

// The caller's folder descriptor is duplicated close-on-exec, so this writer holds its own copy of
// the start folder.
WholeFileWriter::WholeFileWriter(int folder, const QByteArray &folderPath, const QByteArray &name)
    : m_target(name), m_start(::fcntl(folder, F_DUPFD_CLOEXEC, 0)), m_folderPath(folderPath)
{
}

WholeFileWriter::~WholeFileWriter()
{
    discard();
}

bool WholeFileWriter::fail(Failure failure, int error)
{
    return fail(failure, FileFacts::systemReason(error));
}

bool WholeFileWriter::fail(Failure failure, const QString &reason)
{
    // Only the first failure is kept, so a later close or rename error never hides the one that
    // caused it.
    if (m_failure == Failure::None) {
        m_failure = failure;
        m_errorText = reason;
    }
    return false;
}

PathWalk::Landing WholeFileWriter::landing() const
{
    const std::string target = m_target.toStdString();
    // When the target's link is to be replaced, the walk lands on the name itself instead of going
    // through the link. With m_start the walk runs from that folder and m_folderPath; otherwise it
    // runs from the path, making folders as m_making says.
    const bool ownName = m_targetLink == TargetLink::Replaced;
    if (m_start.isOpen()) {
        const std::string folderPath = m_folderPath.toStdString();
        return ownName ? PathWalk::toNameIn(m_start.get(), folderPath, target)
                       : PathWalk::toFileIn(m_start.get(), folderPath, target);
    }
    return ownName ? PathWalk::toName(target, m_making) : PathWalk::toFile(target, m_making);
}

bool WholeFileWriter::begin(std::optional<QFileDevice::Permissions> permissions)
{
    // An empty name or a trailing slash names no file, reported as EISDIR.
    if (m_target.isEmpty() || m_target.endsWith('/'))
        return fail(Failure::NotCreated, EISDIR);
    PathWalk::Landing landing = this->landing();
    if (!landing.reached())
        return fail(Failure::NotCreated, refusalOf(landing));
    // m_target becomes the landed path and m_folderPath everything through its last slash:
    // "/x/y/f" gives "/x/y/".
    m_target = QByteArray::fromStdString(landing.path);
    m_folder = std::move(landing.folder);
    m_name = QByteArray::fromStdString(landing.name);
    const qsizetype slash = m_target.lastIndexOf('/');
    m_folderPath = m_target.left(slash + 1);
    struct stat existing {};
    // AT_SYMLINK_NOFOLLOW asks about the final name itself; ENOENT only means the target is new.
    const bool replaces = ::fstatat(m_folder.get(), m_name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replaces && errno != ENOENT)
        return fail(Failure::NotCreated, errno);
    // A link at the name that is being replaced skips the read-only and regular-file checks, and
    // its mode is not copied.
    const bool replacesLink = replaces && S_ISLNK(existing.st_mode) && m_targetLink == TargetLink::Replaced;
    // A read-only file is the user's mark that it must not change.
    if (replaces && !replacesLink && FileFacts::isReadOnly(existing))
        return fail(Failure::NotCreated, EACCES);
    // The rename would put a file in place of a device, pipe or folder (a link to /dev/zero
    // would lose the device itself), or of a link made since the walk.
    if (replaces && !replacesLink && !S_ISREG(existing.st_mode))
        return S_ISDIR(existing.st_mode) ? fail(Failure::NotCreated, EISDIR)
                                         : fail(Failure::NotCreated, PlatformText(PlatformMessage::NotARegularFile));
    std::random_device random;
    // O_EXCL with O_NOFOLLOW refuses any name already there, a link included; EEXIST tries another
    // of up to 16 random names, and any other error ends begin().
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        const QByteArray candidate = PartialFiles::nameFor(m_name, static_cast<unsigned>(random()));
        m_fd = DiskCalls::current().openat(m_folder.get(), candidate.constData(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_partialName = candidate;
            m_partialPath = m_folderPath + candidate;
            // The lock tells a later clean-up that this partial file is being written.
            PartialFiles::holdWhileWriting(m_fd);
        } else if (errno != EEXIST) {
            return fail(Failure::NotCreated, errno);
        }
    }
    if (m_fd < 0)
        return fail(Failure::NotCreated, EEXIST);
    // Given permissions win. Otherwise a replaced regular file's bits, setuid, setgid and sticky
    // included, pass to the new file, and a new file keeps 0666 less the umask.
    if (permissions)
        ::fchmod(m_fd, modeOf(*permissions));
    else if (replaces && !replacesLink)
        ::fchmod(m_fd, existing.st_mode & 07777);
    if (replaces)
        m_replaced = existing;
    return true;
}

bool WholeFileWriter::write(QByteArrayView bytes)
{
    if (m_fd < 0 || m_failure != Failure::None)
        return false;
    // The loop runs until every byte is taken: a short write goes on from done, EINTR retries, and
    // a write of nothing with bytes left is taken as ENOSPC.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(m_fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (put > 0)
            done += put;
        else if (put < 0 && errno == EINTR)
            continue;
        else
            return fail(Failure::WriteFailed, put < 0 ? errno : ENOSPC);
    }
    if (done > 0) {
        // Only a head start: an error of the disk is met again by the sync at commit.
        ::sync_file_range(m_fd, m_written, done, SYNC_FILE_RANGE_WRITE);
        m_written += done;
        m_synced = false;
    }
    return true;
}

bool WholeFileWriter::sync()
{
    if (m_fd < 0 || m_failure != Failure::None)
        return false;
    m_synced = DiskCalls::current().fsync(m_fd) == 0;
    // A failed fsync records WriteFailed, so place() discards the partial file instead of renaming
    // it.
    return m_synced || fail(Failure::WriteFailed, errno);
}

bool WholeFileWriter::commit()
{
    return putInPlace() && confirm();
}

bool WholeFileWriter::putInPlace()
{
    return place(nullptr);
}

bool WholeFileWriter::putInPlaceOver(const Expectation &isExpected)
{
    return place(&isExpected);
}

bool WholeFileWriter::place(const Expectation *isExpected)
{
    // With no partial file open, a failure already recorded is kept; otherwise EBADF is recorded.
    if (m_fd < 0)
        return m_failure != Failure::None ? false : fail(Failure::NotCreated, EBADF);
    // The bytes reach the disk before the name does, so a crash never leaves a short file
    // under the final name.
    if (!m_synced)
        sync();
    // Kept past the close, to tell the file as it stands once in place.
    const PathWalk::Descriptor written(::fcntl(m_fd, F_DUPFD_CLOEXEC, 0));
    // A close error counts as a write failure, since delayed write errors can surface here.
    const int closed = DiskCalls::current().close(m_fd);
    m_fd = -1;
    if (closed != 0)
        fail(Failure::WriteFailed, errno);
    // Any recorded failure, a failed sync or close included, discards the partial file instead of
    // renaming it.
    if (m_failure != Failure::None || !(isExpected ? exchangeOver(*isExpected) : renameOver())) {
        discard();
        return false;
    }
    // Cleared so a later discard() never removes the file now under the target's name.
    m_partialName.clear();
    m_partialPath.clear();
    struct stat facts {};
    if (written.isOpen() && ::fstat(written.get(), &facts) == 0)
        m_placed = facts;
    return true;
}

bool WholeFileWriter::renameOver()
{
    // Flags 0 make renameat2 a plain rename, which replaces the target in one step.
    if (DiskCalls::current().renameat2(m_folder.get(), m_partialName.constData(), m_folder.get(), m_name.constData(), 0)
        != 0)
        return fail(Failure::NotRenamed, errno);
    return true;
}

bool WholeFileWriter::exchangeOver(const Expectation &isExpected)
{
    const int folder = m_folder.get();
    const char *partial = m_partialName.constData();
    const char *target = m_name.constData();
    // RENAME_EXCHANGE swaps the two names in one step; ENOENT is taken as the target's name having
    // gone.
    if (DiskCalls::current().renameat2(folder, partial, folder, target, RENAME_EXCHANGE) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return fail(Failure::TargetChanged, QString());
        if (!cannotExchange(error))
            return fail(Failure::NotRenamed, error);
        // Without an exchange, the target is asked about as late as can be.
        if (!isExpectedAt(m_name, isExpected, false))
            return fail(Failure::TargetChanged, QString());
        return renameOver();
    }
    // What came out of the target's name now has the partial file's.
    if (isExpectedAt(m_partialName, isExpected, true)) {
        ::unlinkat(folder, partial, 0);
        return true;
    }
    // For a file other than the expected one, the names are swapped back, leaving the new file at
    // the partial name for discard(). If that fails, the old file is renamed back over the target,
    // which drops the new one.
    if (DiskCalls::current().renameat2(folder, partial, folder, target, RENAME_EXCHANGE) != 0
        && DiskCalls::current().renameat2(folder, partial, folder, target, 0) != 0) {
        // The other file keeps the partial file's name rather than be removed with it.
        const int error = errno;
        m_partialName.clear();
        m_partialPath.clear();
        return fail(Failure::TargetChanged, error);
    }
    return fail(Failure::TargetChanged, QString());
}

bool WholeFileWriter::isExpectedAt(const QByteArray &name, const Expectation &isExpected, bool exchanged) const
{
    const PathWalk::Descriptor file(
        ::openat(m_folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return file.isOpen() && isExpected(file.get(), exchanged);
}

// The renamed file is on disk only once its folder entry is.
bool WholeFileWriter::confirm()
{
    if (m_failure != Failure::None)
        return false;
    // fsync on the folder's descriptor writes its entries, the new name among them.
    return DiskCalls::current().fsync(m_folder.get()) == 0 || fail(Failure::NotConfirmed, errno);
}

void WholeFileWriter::takeConfirmation(const WholeFileWriter &sameFolder)
{
    // Takes on the failure of the writer whose folder sync stood for this one; that writer's
    // success changes nothing.
    if (m_failure == Failure::None && sameFolder.m_failure == Failure::NotConfirmed)
        fail(Failure::NotConfirmed, sameFolder.m_errorText);
}

QByteArray WholeFileWriter::folder() const
{
    return folderOf(m_target);
}

bool WholeFileWriter::sameFolder(const WholeFileWriter &other) const
{
    struct stat mine {};
    struct stat theirs {};
    // The same device and inode mean one folder, however each writer reached it.
    return m_folder.isOpen() && other.m_folder.isOpen() && ::fstat(m_folder.get(), &mine) == 0
           && ::fstat(other.m_folder.get(), &theirs) == 0 && mine.st_dev == theirs.st_dev
           && mine.st_ino == theirs.st_ino;
}

void WholeFileWriter::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // m_partialName is set only once the file was created in m_folder, so the unlink goes to that
    // folder.
    if (!m_partialName.isEmpty())
        ::unlinkat(m_folder.get(), m_partialName.constData(), 0);
    m_partialName.clear();
    m_partialPath.clear();
}

bool WholeFileWriter::writeWhole(const QString &target, QByteArrayView bytes, QString *error,
                                 std::optional<QFileDevice::Permissions> permissions, Failure *failure)
{
    WholeFileWriter writer(target);
    // Each step runs only if the one before succeeded; the writer's destructor removes a partial
    // file that a failed step left.
    const bool written = writer.begin(permissions) && writer.write(bytes) && writer.commit();
    if (failure)
        *failure = writer.failure();
    if (!written && error)
        *error = writer.errorText();
    return written;
}

QString WholeFileWriter::notConfirmedMessage(const QString &path, const QString &reason)
{
    return QStringList{PlatformText(PlatformMessage::WrittenNotConfirmed), path, reason}.join(QStringLiteral("\r\n"));
}

QString WholeFileWriter::failureMessage(const QString &notWritten, const QString &path, const QString &reason,
                                        Failure failure)
{
    // A file renamed into place whose folder sync failed gets the not-confirmed message instead of
    // notWritten.
    if (failure == Failure::NotConfirmed)
        return notConfirmedMessage(path, reason);
    return QStringList{notWritten, path, reason}.join(QStringLiteral("\r\n"));
}
