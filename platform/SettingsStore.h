#pragma once

#include <QString>

// The per-user settings store shared by all programs (application / section / key,
// text values), kept as "settings.ini" in the config folder.
class SettingsStore
{
public:
    static QString GetSetting(const QString &app, const QString &section, const QString &key,
                              const QString &defaultValue = QString());
    static void SaveSetting(const QString &app, const QString &section, const QString &key,
                            const QString &value);
    static void DeleteSetting(const QString &app, const QString &section, const QString &key);

    // Full path of the store's file.
    static QString filePath();
};
