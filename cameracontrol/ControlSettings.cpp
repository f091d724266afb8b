/*
 * Reads, writes and removes single keys in settings.ini, in the configured folder under
 * $XDG_CONFIG_HOME, or under ~/.config when that variable is empty. Each call opens the file
 * afresh through QSettings, so Get sees what another process has saved. Save and Delete sync
 * before returning, so the change has been written to the file when they return.
 */
#include "cameracontrol/ControlSettings.h"

#include "platform/AppInfo.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

// Stand-in until the settings store of the platform layer is in the tree: the same file
// ("settings.ini" in $XDG_CONFIG_HOME/pyrelle/) and the same app/section/key layout.
namespace {

QString storeFile()
{
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = home + QLatin1Char('/') + QLatin1String(AppInfo::configFolderName) + QLatin1Char('/');
    // The folder is made on every lookup, so the first Save has somewhere to write.
    QDir().mkpath(folder);
    return folder + QStringLiteral("settings.ini");
}

QString entryKey(const QString& app, const QString& section, const QString& key)
{
    // For example, ("Classes", progId, "Library") gives "Classes/<progId>/Library", which
    // QSettings splits into groups.
    return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

} // namespace

QString ControlSettings::Get(const QString& app, const QString& section, const QString& key)
{
    const QSettings settings(storeFile(), QSettings::IniFormat);
    return settings.value(entryKey(app, section, key)).toString();
}

void ControlSettings::Save(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    settings.setValue(entryKey(app, section, key), value);
    settings.sync();
}

void ControlSettings::Delete(const QString& app, const QString& section, const QString& key)
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    settings.remove(entryKey(app, section, key));
    settings.sync();
}
