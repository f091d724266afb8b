#pragma once

#include "platform/WholeFileWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <utility>

// The per-user settings store shared by all programs (application / section / key,
// text values), kept as "settings.ini" in the config folder in the INI form that Qt's
// QSettings reads and writes. The file is read whole up to its bound at each look-up; each
// change reads it, changes it and writes it whole beside itself (WholeFileWriter) under one
// lock between processes on the config folder, so that two programs saving at once both keep
// their changes, and a full disk or a failed rename leaves the file as it was; each change
// also removes what changes killed midway left of the file beside it. A file there
// that is no settings file (a pipe, a device, a folder, a link loop, a file of megabytes,
// text in another encoding than UTF-8) is refused: values are their defaults and nothing is
// saved over it.
class SettingsStore
{
public:
    static QString GetSetting(const QString &app, const QString &section, const QString &key,
                              const QString &defaultValue = QString());
    // False when the value could not be kept, with the reason in *error: the store was
    // refused, there is no config folder, another program kept the store for the whole wait,
    // or the system's reason the write failed. *failure tells a store in place that the system
    // did not confirm on disk (NotConfirmed).
    static bool SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value,
                            QString *error = nullptr, WholeFileWriter::Failure *failure = nullptr);
    static bool DeleteSetting(const QString &app, const QString &section, const QString &key,
                              QString *error = nullptr, WholeFileWriter::Failure *failure = nullptr);
    // Several values of one section in one change: all of them are kept, or none.
    static bool SaveSettings(const QString &app, const QString &section,
                             const QList<std::pair<QString, QString>> &values, QString *error = nullptr,
                             WholeFileWriter::Failure *failure = nullptr);
    // Several keys of one section removed in one change; *removed tells whether any was there.
    static bool DeleteSettings(const QString &app, const QString &section, const QStringList &keys,
                               QString *error = nullptr, WholeFileWriter::Failure *failure = nullptr,
                               bool *removed = nullptr);

    // Full path of the store's file; empty when there is no config folder (AppFolders).
    static QString filePath();

    // How long a change waits for another program's change to end before it gives up (a few
    // seconds); answers the wait it replaces, for tests.
    static std::chrono::milliseconds setLockWait(std::chrono::milliseconds wait);

    // Tells the user once, at a program's start, that the store's file was refused (or the
    // config folder that holds it, named for all its files), or that there is no config
    // folder, so that no settings can be kept.
    static void TellIfRefused();
};
