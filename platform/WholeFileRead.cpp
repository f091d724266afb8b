/*
 * Opens the path once through RegularFile and fills the outcome from that opened file. A refusal
 * copies its reasons, and a file over the limit is measured but not read; otherwise its bytes are
 * read into contents.
 */
#include "platform/WholeFileRead.h"

#include "common/PlatformMessage.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>

WholeFileRead WholeFileRead::read(const QString &path, QByteArray &contents, qint64 maximumLength)
{
    WholeFileRead outcome;
    // resize(0) empties contents while keeping its memory for reuse, so no earlier bytes survive a
    // failure.
    contents.resize(0);
    const RegularFile file = RegularFile::open(path);
    if (!file.ok()) {
        outcome.m_notRegular = file.refusal() == RegularFile::Refusal::NotRegular;
        outcome.m_folder = file.isFolder();
        outcome.m_missing = file.missing();
        outcome.m_errorText = file.errorText();
        return outcome;
    }
    outcome.m_length = file.size();
    outcome.m_identity = file.identity();
    outcome.m_changeTime = file.changeTime();
    if (file.size() > maximumLength) {
        outcome.m_tooLong = true;
        outcome.m_errorText = PlatformText(PlatformMessage::FileTooLong,
                                                    {QString::number(file.size()), QString::number(maximumLength)});
        return outcome;
    }
    contents.resize(qsizetype(file.size()));
    // A file that shrank since its status was asked keeps what could be read.
    const qint64 got = file.readInto(0, contents.data(), file.size());
    if (got < 0) {
        outcome.m_errorText = QString::fromLocal8Bit(std::strerror(EIO));
        contents.resize(0);
        return outcome;
    }
    contents.resize(qsizetype(got));
    // Read-only is set only on a successful read.
    outcome.m_readOnly = file.readOnly();
    return outcome;
}
