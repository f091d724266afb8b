#include "platform/SettingsStore.h"

#include "platform/AppFolders.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFile.h"

#include <QSettings>

namespace {

// A language and the control's registration: what lies beyond this is no setting of ours.
constexpr qint64 LongestStore = 1024 * 1024;

QString entryKey(const QString &app, const QString &section, const QString &key)
{
    return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

// QSettings would wait for ever on a pipe and read a file of any length, so the file is
// checked first, each time: a refused file is neither read nor written.
bool storeUsable()
{
    return !SettingsFile::read(SettingsStore::filePath(), LongestStore).refused();
}

} // namespace

QString SettingsStore::filePath()
{
    return AppFolders::configDir() + QLatin1String("settings.ini");
}

QString SettingsStore::GetSetting(const QString &app, const QString &section, const QString &key,
                                  const QString &defaultValue)
{
    if (!storeUsable())
        return defaultValue;
    const QSettings settings(filePath(), QSettings::IniFormat);
    const QVariant value = settings.value(entryKey(app, section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::SaveSetting(const QString &app, const QString &section, const QString &key,
                                const QString &value)
{
    if (!storeUsable())
        return;
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(entryKey(app, section, key), value);
    settings.sync();
}

void SettingsStore::DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    if (!storeUsable())
        return;
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.remove(entryKey(app, section, key));
    settings.sync();
}

void SettingsStore::TellIfRefused()
{
    static QString told;
    const SettingsFile file = SettingsFile::read(filePath(), LongestStore);
    if (!file.refused() || told == filePath())
        return;
    told = filePath();
    Dialogs::current().messageBox(file.refusalMessage(), MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
}
