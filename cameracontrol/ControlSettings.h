#pragma once

#include <QString>

// Where the registration record is kept: the suite's per-user settings store.
class ControlSettings {
public:
    static QString Get(const QString& app, const QString& section, const QString& key);
    static void Save(const QString& app, const QString& section, const QString& key, const QString& value);
    static void Delete(const QString& app, const QString& section, const QString& key);
};
