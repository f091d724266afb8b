/*
 * Opens a user's file read-only without waiting, then checks through fstat on the open descriptor
 * that it is a regular file. It records either why the file was refused or its size, identity,
 * change time and read-only state as of the open. Positioned reads then serve from the descriptor,
 * or handTo passes it to a QFile. Moves pass the descriptor on so that one object alone closes it.
 */
#include "platform/RegularFile.h"

#include "common/PlatformMessage.h"
#include "platform/FileFacts.h"
#include "platform/NativePath.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return FileFacts::systemReason(error);
}

} // namespace

RegularFile RegularFile::open(const QString &path)
{
    RegularFile file;
    // An empty path answers as a missing file (ENOENT) without asking the system.
    if (path.isEmpty()) {
        file.m_errorText = systemError(ENOENT);
        file.m_missing = true;
        return file;
    }
    // Without O_NONBLOCK the open of a pipe would wait for a writer that may never come.
    const int descriptor = ::open(NativePath::encode(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        const int error = errno;
        // A socket cannot be opened at all; its status still tells what it is.
        struct stat info;
        // Only an ENXIO failure is looked into by name; a non-regular result makes the refusal
        // NotRegular even though no descriptor was opened.
        if (error == ENXIO && ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
            file.m_refusal = Refusal::NotRegular;
            file.m_errorText = PlatformText(PlatformMessage::NotARegularFile);
            return file;
        }
        file.m_errorText = systemError(error);
        // m_refusal keeps its default CannotOpen on this path; only ENOENT counts as missing.
        file.m_missing = error == ENOENT;
        return file;
    }
    file.m_descriptor = descriptor;
    struct stat info;
    // Checking the descriptor rather than the path again describes the very file that later reads
    // see, wherever a link led.
    if (::fstat(descriptor, &info) != 0) {
        file.m_errorText = systemError(errno);
        file.close();
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.m_refusal = Refusal::NotRegular;
        file.m_folder = S_ISDIR(info.st_mode);
        file.m_errorText = S_ISDIR(info.st_mode) ? systemError(EISDIR) : PlatformText(PlatformMessage::NotARegularFile);
        // Closed either way, so a refused object holds nothing to read.
        file.close();
        return file;
    }
    file.m_refusal = Refusal::None;
    file.m_size = qint64(info.st_size);
    file.m_identity = {quint64(info.st_dev), quint64(info.st_ino)};
    file.m_changeTime = FileFacts::changeTime(info);
    file.m_readOnly = FileFacts::isReadOnly(info);
    return file;
}

RegularFile::RegularFile(RegularFile &&other) noexcept
    : m_descriptor(other.m_descriptor), m_refusal(other.m_refusal), m_errorText(std::move(other.m_errorText)),
      m_size(other.m_size), m_identity(other.m_identity), m_changeTime(other.m_changeTime), m_readOnly(other.m_readOnly), m_folder(other.m_folder), m_missing(other.m_missing)
{
    other.m_descriptor = -1;
}

RegularFile &RegularFile::operator=(RegularFile &&other) noexcept
{
    if (this != &other) {
        // Closes this object's own descriptor before taking the other's; the self-check keeps it
        // from closing the one it is about to keep.
        close();
        m_descriptor = other.m_descriptor;
        m_refusal = other.m_refusal;
        m_errorText = std::move(other.m_errorText);
        m_size = other.m_size;
        m_identity = other.m_identity;
        m_changeTime = other.m_changeTime;
        m_readOnly = other.m_readOnly;
        m_folder = other.m_folder;
        m_missing = other.m_missing;
        other.m_descriptor = -1;
    }
    return *this;
}

RegularFile::~RegularFile()
{
    close();
}

void RegularFile::close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

qint64 RegularFile::readInto(qint64 offset, char *bytes, qint64 length) const
{
    if (m_descriptor < 0 || offset < 0 || length < 0)
        return -1;
    qint64 got = 0;
    // pread leaves the file offset alone, so reads at any offsets need no shared position. Short
    // and interrupted reads go round again, and a zero count means the end. Example: a 10-byte
    // file read at offset 8 for length 5 gives 2.
    while (got < length) {
        const ssize_t count = ::pread(m_descriptor, bytes + got, std::size_t(length - got), off_t(offset + got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        got += count;
    }
    return got;
}

bool RegularFile::readExactly(qint64 offset, char *bytes, qint64 length) const
{
    return readInto(offset, bytes, length) == length;
}

QByteArray RegularFile::readAt(qint64 offset, qint64 length) const
{
    if (length <= 0)
        return {};
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    const qint64 got = readInto(offset, bytes.data(), length);
    if (got < 0)
        return {};
    // A failed read and an empty one both come back as an empty array.
    bytes.resize(qsizetype(got));
    return bytes;
}

bool RegularFile::handTo(QFile &file)
{
    if (m_descriptor < 0)
        return false;
    // Reads of a regular file never wait, whatever the flag says (it makes no difference to
    // them, so the reads here keep it); it goes before the descriptor does, so that nothing
    // downstream meets EAGAIN where it does not expect it.
    ::fcntl(m_descriptor, F_SETFL, ::fcntl(m_descriptor, F_GETFL) & ~O_NONBLOCK);
    // When QFile does not take the descriptor, this object still owns it and its destructor closes
    // it; on success it is dropped here so it is not closed twice.
    if (!file.open(m_descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    m_descriptor = -1;
    return true;
}
