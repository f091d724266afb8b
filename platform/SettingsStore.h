#pragma once

#include <QString>

// The per-user settings store shared by all programs (application / section / key,
// text values), kept as "settings.ini" in the config folder. A file there that is no
// settings file (a pipe, a device, a folder, a file of megabytes) is refused: values are
// their defaults and nothing is saved over it.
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

    // Tells the user once, at a program's start, that the store's file was refused.
    static void TellIfRefused();
};
