#pragma once

#include <QString>

// The control's registration record in the per-user settings store: under the application
// "Classes" and a section named by the ProgID, the class ID, the type name and the full
// path of the library that serves it. Hosts find the library through it.
class ControlRegistry {
public:
    static constexpr char Application[] = "Classes";

    static void Register(const QString& progId, const QString& classId, const QString& typeName,
                         const QString& libraryPath);
    static void Unregister(const QString& progId);
    // Empty when the ProgID is not registered.
    static QString LibraryPath(const QString& progId);
};
