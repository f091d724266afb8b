#pragma once

#include <QString>

// The control's registration record in the per-user settings store: under the application
// "Classes" and a section named by the ProgID, the class ID, the type name and the full
// path of the library that serves it. Hosts find the library through it. The record is
// written and removed whole, in one change of the store.
class ControlRegistry {
public:
    static constexpr char Application[] = "Classes";

    // False when the record could not be kept or removed, with the reason in *error (the
    // store was refused, another program kept it busy, or the system's reason its write
    // failed). A store in place that the system did not confirm on disk holds the change:
    // true, with the system's reason in *notConfirmed (empty otherwise).
    static bool Register(const QString& progId, const QString& classId, const QString& typeName,
                         const QString& libraryPath, QString* error = nullptr, QString* notConfirmed = nullptr);
    // *wasRegistered tells whether the store held any of the record: without one there was
    // nothing to remove, and nothing was written.
    static bool Unregister(const QString& progId, QString* error = nullptr, QString* notConfirmed = nullptr,
                           bool* wasRegistered = nullptr);
    // Empty when the ProgID is not registered.
    static QString LibraryPath(const QString& progId);
};
