#pragma once

#include "platform/WholeFileWriter.h"

#include <QString>

// The per-user settings store shared by all programs (application / section / key,
// text values), kept as "settings.ini" in the config folder in the INI form that Qt's
// QSettings reads and writes. The file is read whole up to its bound at each look-up and
// written whole beside itself at each change (WholeFileWriter), so a full disk or a failed
// rename leaves it as it was. A file there that is no settings file (a pipe, a device, a
// folder, a link loop, a file of megabytes) is refused: values are their defaults and
// nothing is saved over it.
class SettingsStore
{
public:
    static QString GetSetting(const QString &app, const QString &section, const QString &key,
                              const QString &defaultValue = QString());
    // False when the value could not be kept, with the reason in *error: the store was
    // refused, there is no config folder, or the system's reason the write failed. *failure
    // tells a store in place that the system did not confirm on disk (NotConfirmed).
    static bool SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value,
                            QString *error = nullptr, WholeFileWriter::Failure *failure = nullptr);
    static bool DeleteSetting(const QString &app, const QString &section, const QString &key,
                              QString *error = nullptr, WholeFileWriter::Failure *failure = nullptr);

    // Full path of the store's file; empty when there is no config folder (AppFolders).
    static QString filePath();

    // Tells the user once, at a program's start, that the store's file was refused (or the
    // config folder that holds it, named for all its files), or that there is no config
    // folder, so that no settings can be kept.
    static void TellIfRefused();
};
