#pragma once

#include <QByteArray>
#include <QString>

// Points HOME at a test's own folder for its lifetime, so that what falls back to the home
// folder lands where the test can see it.
class ScopedHomeFolder
{
public:
    explicit ScopedHomeFolder(const QString &path) : m_real(qgetenv("HOME")) { qputenv("HOME", path.toUtf8()); }
    ~ScopedHomeFolder() { qputenv("HOME", m_real); }

    ScopedHomeFolder(const ScopedHomeFolder &) = delete;
    ScopedHomeFolder &operator=(const ScopedHomeFolder &) = delete;

private:
    QByteArray m_real;
};
