#include "platform/SettingsStore.h"

#include "common/PlatformMessage.h"
#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/FolderLock.h"
#include "platform/IniFile.h"
#include "platform/NativePath.h"
#include "platform/PartialFiles.h"
#include "platform/SettingsFile.h"
#include "platform/WholeFileWriter.h"

#include <functional>
#include <optional>

namespace {

std::chrono::milliseconds lockWait(5000);

QString entryKey(const QString &app, const QString &section, const QString &key)
{
    return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

SettingsFile readStore(const QString &path)
{
    return SettingsFile::readIni(path, SuiteFiles::SettingsStore.longest);
}

void fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
}

// Reads the store, applies change and writes the whole file back when change changed it, all
// under the config folder's lock, so that no other program's change falls between the read
// and the write. A refused store is neither changed nor written, and without a config folder
// there is none.
bool changeStore(const std::function<bool(IniFile &)> &change, QString *error, WholeFileWriter::Failure *failure)
{
    if (failure)
        *failure = WholeFileWriter::Failure::NotCreated;
    const QString path = SettingsStore::filePath();
    if (path.isEmpty()) {
        fail(error, PlatformText(PlatformMessage::SettingsCannotBeKept));
        return false;
    }
    // Where the folder's file system keeps no locks, the change goes on without one, as
    // before there was a lock.
    const FolderLock lock(path.left(path.lastIndexOf(QLatin1Char('/')) + 1), lockWait);
    if (lock.outcome() == FolderLock::Outcome::Busy) {
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(lockWait).count();
        fail(error, PlatformText(PlatformMessage::SettingsBusy, {QString::number(seconds)}));
        return false;
    }
    if (lock.outcome() == FolderLock::Outcome::Failed) {
        fail(error, lock.errorText());
        return false;
    }
    // A store whose links the write would not follow is refused before it is read, so that
    // the refusal reads alike whether or not the system keeps reads from such links too.
    QString linkRefusal;
    if (!WholeFileWriter::endOfLinks(NativePath::encode(path), &linkRefusal)) {
        fail(error, linkRefusal);
        return false;
    }
    // A change killed midway leaves its partial file. One that no writer holds is such a
    // leftover: while the store is ours, no change sits between making its partial file and
    // taking that file's lock.
    if (lock.outcome() == FolderLock::Outcome::Held)
        PartialFiles::removeLeftoversOf(path);
    const SettingsFile file = readStore(path);
    if (file.refused()) {
        fail(error, file.refusalReason());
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

std::chrono::milliseconds SettingsStore::setLockWait(std::chrono::milliseconds wait)
{
    return std::exchange(lockWait, wait);
}

QString SettingsStore::GetSetting(const QString &app, const QString &section, const QString &key,
                                  const QString &defaultValue)
{
    // No lock: the file is replaced by rename, so it is read whole as it was before a change or after.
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
    return SaveSettings(app, section, {{key, value}}, error, failure);
}

bool SettingsStore::DeleteSetting(const QString &app, const QString &section, const QString &key, QString *error,
                                  WholeFileWriter::Failure *failure)
{
    return DeleteSettings(app, section, {key}, error, failure);
}

bool SettingsStore::SaveSettings(const QString &app, const QString &section,
                                 const QList<std::pair<QString, QString>> &values, QString *error,
                                 WholeFileWriter::Failure *failure)
{
    return changeStore(
        [&](IniFile &ini) {
            bool changed = false;
            for (const auto &[key, value] : values) {
                const QString name = entryKey(app, section, key);
                if (ini.contains(name) && ini.value(name) == value)
                    continue;
                ini.setValue(name, value);
                changed = true;
            }
            return changed;
        },
        error, failure);
}

bool SettingsStore::DeleteSettings(const QString &app, const QString &section, const QStringList &keys,
                                   QString *error, WholeFileWriter::Failure *failure, bool *removed)
{
    bool any = false;
    const bool kept = changeStore(
        [&](IniFile &ini) {
            for (const QString &key : keys)
                any = ini.remove(entryKey(app, section, key)) || any;
            return any;
        },
        error, failure);
    if (removed)
        *removed = any;
    return kept;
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
