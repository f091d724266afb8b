#include "platform/WholeFileWriter.h"

#include "common/PlatformMessage.h"
#include "platform/DiskCalls.h"
#include "platform/FileFacts.h"
#include "platform/LinkChain.h"
#include "platform/NativePath.h"
#include "platform/PartialFiles.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The renamed file is on disk only once its folder entry is.
bool syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = DiskCalls::current().fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

std::optional<QByteArray> WholeFileWriter::endOfLinks(const QByteArray &nativePath, QString *refusal)
{
    const LinkChain::End end = LinkChain::follow(nativePath.toStdString());
    const QByteArray path = QByteArray::fromStdString(end.path);
    if (end.stop == LinkChain::Stop::End)
        return path;
    if (refusal) {
        *refusal = end.stop == LinkChain::Stop::ForeignLink
                       ? PlatformText(PlatformMessage::ForeignLinkInSharedFolder, {NativePath::decode(path)})
                       : FileFacts::systemReason(end.error);
    }
    return std::nullopt;
}

WholeFileWriter::WholeFileWriter(const QString &target) : WholeFileWriter(NativePath::encode(target)) {}

WholeFileWriter::WholeFileWriter(QByteArray nativeTarget) : m_target(std::move(nativeTarget)) {}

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
    if (m_failure == Failure::None) {
        m_failure = failure;
        m_errorText = reason;
    }
    return false;
}

bool WholeFileWriter::begin(std::optional<QFileDevice::Permissions> permissions)
{
    if (m_target.isEmpty() || m_target.endsWith('/'))
        return fail(Failure::NotCreated, EISDIR);
    QString refusal;
    const std::optional<QByteArray> end = endOfLinks(m_target, &refusal);
    if (!end)
        return fail(Failure::NotCreated, refusal);
    m_target = *end;
    struct stat existing {};
    const bool replaces = ::stat(m_target.constData(), &existing) == 0;
    // Links that lead round in a loop are no missing file to make: the rename would end them.
    if (!replaces && errno != ENOENT)
        return fail(Failure::NotCreated, errno);
    // A read-only file is the user's mark that it must not change.
    if (replaces && FileFacts::isReadOnly(existing))
        return fail(Failure::NotCreated, EACCES);
    // The rename would put a file in place of a device, pipe or folder (a link to /dev/zero
    // would lose the device itself).
    if (replaces && !S_ISREG(existing.st_mode))
        return S_ISDIR(existing.st_mode) ? fail(Failure::NotCreated, EISDIR)
                                         : fail(Failure::NotCreated, PlatformText(PlatformMessage::NotARegularFile));
    const qsizetype slash = m_target.lastIndexOf('/');
    const QByteArray folder = m_target.left(slash + 1);
    const QByteArray name = m_target.mid(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        const QByteArray candidate = folder + PartialFiles::nameFor(name, static_cast<unsigned>(random()));
        m_fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_partialPath = candidate;
            // The lock tells a later clean-up that this partial file is being written.
            PartialFiles::holdWhileWriting(m_fd);
        } else if (errno != EEXIST) {
            return fail(Failure::NotCreated, errno);
        }
    }
    if (m_fd < 0)
        return fail(Failure::NotCreated, EEXIST);
    if (permissions)
        ::fchmod(m_fd, modeOf(*permissions));
    else if (replaces)
        ::fchmod(m_fd, existing.st_mode & 07777);
    return true;
}

bool WholeFileWriter::write(QByteArrayView bytes)
{
    if (m_fd < 0 || m_failure != Failure::None)
        return false;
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
    return m_synced || fail(Failure::WriteFailed, errno);
}

bool WholeFileWriter::commit()
{
    return putInPlace() && confirm();
}

bool WholeFileWriter::putInPlace()
{
    if (m_fd < 0)
        return m_failure != Failure::None ? false : fail(Failure::NotCreated, EBADF);
    // The bytes reach the disk before the name does, so a crash never leaves a short file
    // under the final name.
    if (!m_synced)
        sync();
    const int closed = DiskCalls::current().close(m_fd);
    m_fd = -1;
    if (closed != 0)
        fail(Failure::WriteFailed, errno);
    if (m_failure != Failure::None) {
        discard();
        return false;
    }
    if (std::rename(m_partialPath.constData(), m_target.constData()) != 0) {
        fail(Failure::NotRenamed, errno);
        discard();
        return false;
    }
    m_partialPath.clear();
    return true;
}

bool WholeFileWriter::confirm()
{
    if (m_failure != Failure::None)
        return false;
    return syncFolder(folder()) || fail(Failure::NotConfirmed, errno);
}

void WholeFileWriter::takeConfirmation(const WholeFileWriter &sameFolder)
{
    if (m_failure == Failure::None && sameFolder.m_failure == Failure::NotConfirmed)
        fail(Failure::NotConfirmed, sameFolder.m_errorText);
}

QByteArray WholeFileWriter::folder() const
{
    return folderOf(m_target);
}

void WholeFileWriter::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_partialPath.isEmpty())
        ::unlink(m_partialPath.constData());
    m_partialPath.clear();
}

bool WholeFileWriter::writeWhole(const QString &target, QByteArrayView bytes, QString *error,
                                 std::optional<QFileDevice::Permissions> permissions, Failure *failure)
{
    WholeFileWriter writer(target);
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
    if (failure == Failure::NotConfirmed)
        return notConfirmedMessage(path, reason);
    return QStringList{notWritten, path, reason}.join(QStringLiteral("\r\n"));
}
