#include "cameracontrol/ControlRegistry.h"

#include "platform/SettingsStore.h"

#include <cstddef>
#include <utility>

namespace {

const QString application = QLatin1String(ControlRegistry::Application);
const QString classIdKey = QStringLiteral("CLSID");
const QString typeNameKey = QStringLiteral("TypeName");
const QString libraryKey = QStringLiteral("Library");

// Makes each change in turn until one is not kept; a store in place that the system did not
// confirm on disk has kept it, and its reason is remembered.
template<typename Entry, std::size_t N, typename Change>
bool changeEach(const Entry (&entries)[N], const Change& change, QString* error, QString* notConfirmed)
{
    if (notConfirmed)
        notConfirmed->clear();
    for (const Entry& entry : entries) {
        QString why;
        WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
        if (change(entry, &why, &failure))
            continue;
        if (failure != WholeFileWriter::Failure::NotConfirmed) {
            if (error)
                *error = why;
            return false;
        }
        if (notConfirmed)
            *notConfirmed = why;
    }
    return true;
}

} // namespace

bool ControlRegistry::Register(const QString& progId, const QString& classId, const QString& typeName,
                               const QString& libraryPath, QString* error, QString* notConfirmed)
{
    const std::pair<QString, QString> entries[] = {{classIdKey, classId}, {typeNameKey, typeName}, {libraryKey, libraryPath}};
    const auto save = [&](const std::pair<QString, QString>& entry, QString* why, WholeFileWriter::Failure* failure) {
        return SettingsStore::SaveSetting(application, progId, entry.first, entry.second, why, failure);
    };
    return changeEach(entries, save, error, notConfirmed);
}

bool ControlRegistry::Unregister(const QString& progId, QString* error, QString* notConfirmed)
{
    const QString keys[] = {classIdKey, typeNameKey, libraryKey};
    const auto remove = [&](const QString& key, QString* why, WholeFileWriter::Failure* failure) {
        return SettingsStore::DeleteSetting(application, progId, key, why, failure);
    };
    return changeEach(keys, remove, error, notConfirmed);
}

QString ControlRegistry::LibraryPath(const QString& progId)
{
    return SettingsStore::GetSetting(application, progId, libraryKey);
}
