#include "platform/WholeFileRead.h"

#include "platform/FileFacts.h"
#include "platform/NativePath.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads up to contents.size() bytes, as many reads as the system needs; contents keeps
// what was read. Answers the error number of a failed read, or 0.
int readAll(int descriptor, QByteArray &contents)
{
    qsizetype got = 0;
    while (got < contents.size()) {
        const ssize_t count = ::read(descriptor, contents.data() + got, std::size_t(contents.size() - got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            const int error = count < 0 ? errno : 0;
            contents.resize(got);
            return error;
        }
        got += count;
    }
    return 0;
}

} // namespace

WholeFileRead WholeFileRead::read(const QString &path, QByteArray &contents, qint64 maximumLength)
{
    WholeFileRead outcome;
    contents.resize(0);
    if (path.isEmpty()) {
        outcome.m_errorText = systemError(ENOENT);
        return outcome;
    }
    const int descriptor = ::open(NativePath::encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        outcome.m_errorText = systemError(errno);
        return outcome;
    }
    struct stat info;
    if (::fstat(descriptor, &info) != 0) {
        outcome.m_errorText = systemError(errno);
    } else if (S_ISDIR(info.st_mode)) {
        outcome.m_errorText = systemError(EISDIR);
    } else if (info.st_size > maximumLength) {
        outcome.m_errorText = QStringLiteral("the file is %1 bytes long, longer than any such file (at most %2)")
                                  .arg(qint64(info.st_size))
                                  .arg(maximumLength);
    } else {
        contents.resize(qsizetype(std::max<off_t>(info.st_size, 0)));
        if (const int error = readAll(descriptor, contents))
            outcome.m_errorText = systemError(error);
        outcome.m_readOnly = FileFacts::isReadOnly(info);
    }
    ::close(descriptor);
    return outcome;
}
