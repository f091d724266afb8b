#include "platform/SettingsStore.h"

#include "common/PlatformMessage.h"
#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/IniFile.h"
#include "platform/SettingsFile.h"
#include "platform/WholeFileWriter.h"

#include <functional>
#include <optional>

namespace {

QString entryKey(const QString &app, const QString &section, const QString &key)
{
    return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

SettingsFile readStore(const QString &path)
{
    return SettingsFile::read(path, SuiteFiles::SettingsStore.longest);
}

// Reads the store, applies change and writes the whole file back when change changed it.
// A refused store is neither changed nor written, and without a config folder there is none.
bool changeStore(const std::function<bool(IniFile &)> &change, QString *error, WholeFileWriter::Failure *failure)
{
    if (failure)
        *failure = WholeFileWriter::Failure::NotCreated;
    const QString path = SettingsStore::filePath();
    if (path.isEmpty()) {
        if (error)
            *error = PlatformText(PlatformMessage::SettingsCannotBeKept);
        return false;
    }
    const SettingsFile file = readStore(path);
    if (file.refused()) {
        if (error)
            *error = file.refusalReason();
        return false;
    }
    IniFile ini = IniFile::parse(file.contents());
    if (!change(ini)) {
        if (failure)
            *failure = WholeFileWriter::Failure::None;
        return true;
    }
    return file.writeOver(ini.bytes(), error, failure);
}

} // namespace

QString SettingsStore::filePath()
{
    return AppFolders::configFile(QLatin1String(SuiteFiles::SettingsStore.name));
}

QString SettingsStore::GetSetting(const QString &app, const QString &section, const QString &key,
                                  const QString &defaultValue)
{
    const SettingsFile file = readStore(filePath());
    if (file.refused())
        return defaultValue;
    const IniFile ini = IniFile::parse(file.contents());
    const QString name = entryKey(app, section, key);
    return ini.contains(name) ? ini.value(name) : defaultValue;
}

bool SettingsStore::SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value,
                                QString *error, WholeFileWriter::Failure *failure)
{
    return changeStore(
        [&](IniFile &ini) {
            const QString name = entryKey(app, section, key);
            if (ini.contains(name) && ini.value(name) == value)
                return false;
            ini.setValue(name, value);
            return true;
        },
        error, failure);
}

bool SettingsStore::DeleteSetting(const QString &app, const QString &section, const QString &key, QString *error,
                                  WholeFileWriter::Failure *failure)
{
    return changeStore([&](IniFile &ini) { return ini.remove(entryKey(app, section, key)); }, error, failure);
}

void SettingsStore::TellIfRefused()
{
    static std::optional<QString> told;
    const QString path = filePath();
    const SettingsFile file = readStore(path);
    if ((!path.isEmpty() && !file.refused()) || told == path)
        return;
    told = path;
    SettingsFile::tell(path.isEmpty() ? PlatformText(PlatformMessage::SettingsCannotBeKept) : file.refusalMessage());
}
