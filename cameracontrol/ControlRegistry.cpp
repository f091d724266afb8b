#include "cameracontrol/ControlRegistry.h"

#include "platform/SettingsStore.h"

namespace {

const QString application = QLatin1String(ControlRegistry::Application);
const QString classIdKey = QStringLiteral("CLSID");
const QString typeNameKey = QStringLiteral("TypeName");
const QString libraryKey = QStringLiteral("Library");

} // namespace

bool ControlRegistry::Register(const QString& progId, const QString& classId, const QString& typeName,
                               const QString& libraryPath, QString* error)
{
    return SettingsStore::SaveSetting(application, progId, classIdKey, classId, error)
        && SettingsStore::SaveSetting(application, progId, typeNameKey, typeName, error)
        && SettingsStore::SaveSetting(application, progId, libraryKey, libraryPath, error);
}

bool ControlRegistry::Unregister(const QString& progId, QString* error)
{
    for (const QString& key : {classIdKey, typeNameKey, libraryKey}) {
        if (!SettingsStore::DeleteSetting(application, progId, key, error))
            return false;
    }
    return true;
}

QString ControlRegistry::LibraryPath(const QString& progId)
{
    return SettingsStore::GetSetting(application, progId, libraryKey);
}
