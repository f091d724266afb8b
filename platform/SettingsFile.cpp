#include "platform/SettingsFile.h"

#include "common/PlatformMessage.h"
#include "platform/AppFolders.h"
#include "platform/Dialogs.h"
#include "platform/WholeFileRead.h"

#include <QSet>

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
    const QString configFolder = AppFolders::configDir();
    if (!configFolder.isEmpty() && path.left(path.lastIndexOf(QLatin1Char('/')) + 1) == configFolder) {
        if (const QString folderRefused = AppFolders::configDirRefusal(); !folderRefused.isEmpty()) {
            file.m_refusedFolder = configFolder;
            file.m_reason = folderRefused;
        }
    }
    return file;
}

SettingsFile SettingsFile::readIni(const QString &path, qint64 longest)
{
    SettingsFile file = read(path, longest);
    // Text in another encoding is told by bytes that UTF-8 cannot hold (Latin-1's single bytes
    // above ASCII, UTF-16's byte-order mark) or by NUL bytes, which UTF-8 text of the INI form
    // never holds (QSettings writes NUL as "\0") and UTF-16 or UTF-32 has in every ASCII
    // character. Read on, such a byte would be dropped or replaced and the file saved without it.
    const QByteArray &bytes = file.contents();
    if (!file.refused() && (!bytes.isValidUtf8() || bytes.contains('\0')))
        file.refuse(PlatformText(PlatformMessage::NotUtf8Text));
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
    if (!m_refusedFolder.isEmpty())
        return PlatformText(PlatformMessage::SettingsFolderRefused, {m_refusedFolder, m_reason});
    return PlatformText(PlatformMessage::SettingsFileRefused, {m_path, m_reason});
}

QString SettingsFile::notKeptMessage(const QString &path, const QStringList &settings)
{
    QStringList told;
    for (const QString &setting : settings)
        told << PlatformText(PlatformMessage::SettingNotKept, {setting, path});
    return told.join(QStringLiteral("\r\n\r\n"));
}

bool SettingsFile::writeLines(const QList<QByteArray> &values, QList<int> *notKept, QString *error,
                              WholeFileWriter::Failure *failure) const
{
    const QList<QByteArray> before = lines(int(values.size()));
    QByteArray contents;
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray &value = values[i];
        const bool standsOnItsLine = !value.contains('\n') && !value.contains('\r');
        if (!standsOnItsLine && notKept)
            notKept->append(i);
        contents += standsOnItsLine ? value : before.value(i);
        contents += "\r\n";
    }
    return writeOver(contents, error, failure);
}

void SettingsFile::tell(const QString &message)
{
    static QSet<QString> foldersTold;
    if (message.isEmpty())
        return;
    if (const QString folderRefused = AppFolders::configDirRefusal(); !folderRefused.isEmpty()) {
        const QString folderMessage =
            PlatformText(PlatformMessage::SettingsFolderRefused, {AppFolders::configDir(), folderRefused});
        if (message == folderMessage && foldersTold.contains(message))
            return;
        if (message == folderMessage)
            foldersTold.insert(message);
    }
    Dialogs::current().messageBox(message, MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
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
