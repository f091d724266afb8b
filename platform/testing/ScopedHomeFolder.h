#pragma once

#include "platform/FolderPlaces.h"

#include <QByteArray>
#include <QString>

// Gives a test the user's home of its own for its lifetime: HOME names path, or is unset, and
// the user database answers databaseHome (by default none), so that what falls back to the
// home folder lands where the test can see it, whatever the machine's own user entry says.
// Neither folder need exist.
class ScopedHomeFolder
{
public:
    struct Unset
    {
    };

    explicit ScopedHomeFolder(const QString &path, const QString &databaseHome = {}) : ScopedHomeFolder(DatabaseHome{databaseHome})
    {
        qputenv("HOME", path.toUtf8());
    }
    explicit ScopedHomeFolder(Unset, const QString &databaseHome = {}) : ScopedHomeFolder(DatabaseHome{databaseHome})
    {
        qunsetenv("HOME");
    }
    ~ScopedHomeFolder()
    {
        if (m_hadHome)
            qputenv("HOME", m_real);
        else
            qunsetenv("HOME");
        FolderPlaces::setUserDatabaseHome(m_realDatabase);
    }

    ScopedHomeFolder(const ScopedHomeFolder &) = delete;
    ScopedHomeFolder &operator=(const ScopedHomeFolder &) = delete;

private:
    struct DatabaseHome
    {
        QString folder;
    };

    explicit ScopedHomeFolder(const DatabaseHome &database)
        : m_real(qgetenv("HOME")), m_hadHome(qEnvironmentVariableIsSet("HOME")),
          m_realDatabase(FolderPlaces::setUserDatabaseHome([folder = database.folder] { return folder; }))
    {
    }

    QByteArray m_real;
    bool m_hadHome;
    FolderPlaces::UserDatabaseHome m_realDatabase;
};
