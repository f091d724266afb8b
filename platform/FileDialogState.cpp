#include "platform/FileDialogState.h"

#include "common/PlatformMessage.h"
#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/SettingsFile.h"
#include "platform/WholeFileWriter.h"

#include <QSet>
#include <QSettings>

namespace {

const QString fileName = QLatin1String(SuiteFiles::FileDialogState.name);

// Below a device no folder can exist: every open there fails at once and nothing can be made.
const QString nowhere = QStringLiteral("/dev/null/");

// Qt keeps its own settings (organisation "QtProject", no application) as <folder>QtProject.conf.
void pointQtAt(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// Qt keeps it in the INI form, as settings.ini: in another encoding it is refused as that is.
SettingsFile readState(const QString &path)
{
    return SettingsFile::readIni(path, SuiteFiles::FileDialogState.longest);
}

// A refused file, or a write that failed, is told at the first dialog, not at every one.
void tellOnce(const QString &message)
{
    static QSet<QString> told;
    if (!told.contains(message))
        SettingsFile::tell(message);
    told.insert(message);
}

} // namespace

void FileDialogState::keepQtAway()
{
    pointQtAt(nowhere);
}

FileDialogState::FileDialogState()
{
    const QString userFile = AppFolders::configFile(fileName);
    if (!userFile.isEmpty()) {
        const SettingsFile user = readState(userFile);
        if (user.refused())
            tellOnce(user.refusalMessage());
        else
            m_userFile = userFile;
        m_handed = user.contents();
    }
    m_copy = AppFolders::tempFile(fileName);
    if (m_copy.isEmpty() || !WholeFileWriter::writeWhole(m_copy, m_handed)) {
        m_copy.clear();
        m_userFile.clear();
        keepQtAway();
        return;
    }
    pointQtAt(AppFolders::privateTempDir());
}

FileDialogState::~FileDialogState()
{
    keepQtAway();
    if (m_copy.isEmpty() || m_userFile.isEmpty())
        return;
    const SettingsFile copy = readState(m_copy);
    if (copy.refused() || copy.contents() == m_handed)
        return;
    // Read again: a file that turned into something else meanwhile is not written over either.
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    if (!readState(m_userFile).writeOver(copy.contents(), &error, &failure))
        tellOnce(WholeFileWriter::failureMessage(PlatformText(PlatformMessage::FileDialogStateNotKept), m_userFile,
                                                 error, failure));
}
