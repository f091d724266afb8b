#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Gives a test a config home of its own (XDG_CONFIG_HOME) for its lifetime, so that
// tests running side by side never share settings files.
class TemporaryConfigHome
{
public:
    TemporaryConfigHome();
    ~TemporaryConfigHome();

    TemporaryConfigHome(const TemporaryConfigHome &) = delete;
    TemporaryConfigHome &operator=(const TemporaryConfigHome &) = delete;

    // The config home; the suite's own folder is AppFolders::configDir().
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
