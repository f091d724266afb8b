/*
 * Keeps the control's registration record in the settings store under the application "Classes",
 * one section per ProgID with three keys. Register and Unregister each make a single store call
 * that covers all three keys, and both pass the store's outcome through kept, which decides what
 * counts as success and where the reason goes. LibraryPath reads one key back.
 */
#include "cameracontrol/ControlRegistry.h"

#include "platform/SettingsStore.h"

namespace {

const QString application = QLatin1String(ControlRegistry::Application);
const QString classIdKey = QStringLiteral("CLSID");
const QString typeNameKey = QStringLiteral("TypeName");
const QString libraryKey = QStringLiteral("Library");

// Whether the store kept a change: a store in place that the system did not confirm on disk
// has kept it, and the system's reason is remembered.
bool kept(bool stored, WholeFileWriter::Failure failure, const QString& why, QString* error, QString* notConfirmed)
{
    // Cleared first, so that a reason from an earlier call never survives a clean success.
    if (notConfirmed)
        notConfirmed->clear();
    if (stored)
        return true;
    // A store that is in place but unconfirmed on disk counts as kept: true, with the reason in
    // notConfirmed rather than in error.
    if (failure == WholeFileWriter::Failure::NotConfirmed) {
        if (notConfirmed)
            *notConfirmed = why;
        return true;
    }
    if (error)
        *error = why;
    return false;
}

} // namespace

bool ControlRegistry::Register(const QString& progId, const QString& classId, const QString& typeName,
                               const QString& libraryPath, QString* error, QString* notConfirmed)
{
    QString why;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    const bool stored = SettingsStore::SaveSettings(
        application, progId, {{classIdKey, classId}, {typeNameKey, typeName}, {libraryKey, libraryPath}}, &why, &failure);
    return kept(stored, failure, why, error, notConfirmed);
}

bool ControlRegistry::Unregister(const QString& progId, QString* error, QString* notConfirmed, bool* wasRegistered)
{
    QString why;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    const bool stored = SettingsStore::DeleteSettings(application, progId, {classIdKey, typeNameKey, libraryKey}, &why,
                                                      &failure, wasRegistered);
    return kept(stored, failure, why, error, notConfirmed);
}

QString ControlRegistry::LibraryPath(const QString& progId)
{
    return SettingsStore::GetSetting(application, progId, libraryKey);
}
