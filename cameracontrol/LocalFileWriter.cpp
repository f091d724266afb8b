/*
 * Adapts WholeFileWriter to the download code. It forwards begin, write, flush (as a sync) and
 * removeName, and after a failed commit it maps the writer's failure to a CommitResult.
 */
#include "cameracontrol/LocalFileWriter.h"

#include <QByteArray>

LocalFileWriter::LocalFileWriter(const std::string& target) : m_file(QByteArray::fromStdString(target)) {}

bool LocalFileWriter::begin()
{
    return m_file.begin();
}

bool LocalFileWriter::write(const char* bytes, long length)
{
    // A negative length is refused before any bytes are handed on.
    return length >= 0 && m_file.write(QByteArrayView(bytes, length));
}

bool LocalFileWriter::flush()
{
    return m_file.sync();
}

bool LocalFileWriter::removeName(const std::string& target)
{
    return WholeFileWriter::removeName(QByteArray::fromStdString(target));
}

LocalFileWriter::CommitResult LocalFileWriter::commit()
{
    if (m_file.commit())
        return Committed;
    switch (m_file.failure()) {
    case WholeFileWriter::Failure::NotConfirmed:
        return NotConfirmed;
    case WholeFileWriter::Failure::WriteFailed:
        return WriteFailed;
    // Any failure other than NotConfirmed or WriteFailed reads as NotCreated.
    default:
        return NotCreated;
    }
}

LocalFileWriter::CommitResult LocalFileWriter::commit(CameraHost& host, const char* target)
{
    const CommitResult result = commit();
    // Only an unconfirmed file is told to the host here; a failed write is left to the caller, and
    // a null target is reported as an empty path.
    if (result == NotConfirmed)
        host.localWriteNotConfirmed(target ? target : "", errorText());
    return result;
}
