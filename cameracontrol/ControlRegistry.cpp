#include "cameracontrol/ControlRegistry.h"

#include "cameracontrol/ControlSettings.h"

void ControlRegistry::Register(const QString& progId, const QString& classId, const QString& typeName,
                               const QString& libraryPath)
{
    ControlSettings::Save(Application, progId, QStringLiteral("CLSID"), classId);
    ControlSettings::Save(Application, progId, QStringLiteral("TypeName"), typeName);
    ControlSettings::Save(Application, progId, QStringLiteral("Library"), libraryPath);
}

void ControlRegistry::Unregister(const QString& progId)
{
    for (const char* key : {"CLSID", "TypeName", "Library"})
        ControlSettings::Delete(Application, progId, QLatin1String(key));
}

QString ControlRegistry::LibraryPath(const QString& progId)
{
    return ControlSettings::Get(Application, progId, QStringLiteral("Library"));
}
