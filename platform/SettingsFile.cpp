#include "platform/SettingsFile.h"

#include "common/PlatformMessage.h"
#include "platform/WholeFileRead.h"

SettingsFile SettingsFile::read(const QString &path, qint64 longest)
{
    SettingsFile file;
    file.m_path = path;
    const WholeFileRead read = WholeFileRead::read(path, file.m_contents, longest);
    if (read.ok())
        return file;
    file.m_contents.clear();
    // A name that leads nowhere (no file, or a link to none) is a settings file still to write.
    if (read.missing())
        return file;
    file.m_reason = read.errorText();
    return file;
}

QList<QByteArray> SettingsFile::lines(int count) const
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (lines.size() < count && start < m_contents.size()) {
        const qsizetype end = m_contents.indexOf('\n', start);
        QByteArray line = m_contents.mid(start, end < 0 ? -1 : end - start);
        while (line.endsWith('\r'))
            line.chop(1);
        lines << line;
        start = end < 0 ? m_contents.size() : end + 1;
    }
    return lines;
}

void SettingsFile::refuse(const QString &reason)
{
    m_contents.clear();
    m_reason = reason;
}

QString SettingsFile::refusalMessage() const
{
    return PlatformText(PlatformMessage::SettingsFileRefused, {m_path, m_reason});
}

bool SettingsFile::writeOver(const QByteArray &contents, QString *error, WholeFileWriter::Failure *failure) const
{
    if (refused()) {
        if (error)
            *error = m_reason;
        if (failure)
            *failure = WholeFileWriter::Failure::NotCreated;
        return false;
    }
    return WholeFileWriter::writeWhole(m_path, contents, error, std::nullopt, failure);
}
