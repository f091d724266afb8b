#include "cameracontrol/ControlRegistry.h"

#include "platform/SettingsStore.h"

namespace {

const QString application = QLatin1String(ControlRegistry::Application);
const QString classIdKey = QStringLiteral("CLSID");
const QString typeNameKey = QStringLiteral("TypeName");
const QString libraryKey = QStringLiteral("Library");

} // namespace

void ControlRegistry::Register(const QString& progId, const QString& classId, const QString& typeName,
                               const QString& libraryPath)
{
    SettingsStore::SaveSetting(application, progId, classIdKey, classId);
    SettingsStore::SaveSetting(application, progId, typeNameKey, typeName);
    SettingsStore::SaveSetting(application, progId, libraryKey, libraryPath);
}

void ControlRegistry::Unregister(const QString& progId)
{
    for (const QString& key : {classIdKey, typeNameKey, libraryKey})
        SettingsStore::DeleteSetting(application, progId, key);
}

QString ControlRegistry::LibraryPath(const QString& progId)
{
    return SettingsStore::GetSetting(application, progId, libraryKey);
}
