#include "platform/SettingsStore.h"

#include "platform/AppFolders.h"

#include <QSettings>

namespace {

QString entryKey(const QString &app, const QString &section, const QString &key)
{
    return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

} // namespace

QString SettingsStore::filePath()
{
    return AppFolders::configDir() + QLatin1String("settings.ini");
}

QString SettingsStore::GetSetting(const QString &app, const QString &section, const QString &key,
                                  const QString &defaultValue)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    const QVariant value = settings.value(entryKey(app, section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::SaveSetting(const QString &app, const QString &section, const QString &key,
                                const QString &value)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(entryKey(app, section, key), value);
    settings.sync();
}

void SettingsStore::DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.remove(entryKey(app, section, key));
    settings.sync();
}
