/*
 * Locates the transport library's settings file in the application's config folder, and reads it
 * with the suite's size limit only to turn a refused read into a message for the user.
 */
#include "downloadwindow/TransportSettings.h"

#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/SettingsFile.h"

namespace TransportSettings {

QString filePath()
{
    return AppFolders::configFile(QLatin1String(SuiteFiles::TransportSettings.name));
}

QString refusalMessage(const QString &path)
{
    const SettingsFile file = SettingsFile::read(path, SuiteFiles::TransportSettings.longest);
    return file.refused() ? file.refusalMessage() : QString();
}

} // namespace TransportSettings
