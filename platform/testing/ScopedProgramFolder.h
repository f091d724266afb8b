#pragma once

#include "platform/AppFolders.h"

#include <QString>

// Stands the program in a folder of the test's own for its lifetime, so that what the
// programs look up beside themselves (the shipped files, the transport library and its log)
// is looked up there, as in a program folder laid out by the test.
class ScopedProgramFolder
{
public:
    explicit ScopedProgramFolder(const QString &folder) : m_previous(AppFolders::setProgramDir(folder)) {}
    ~ScopedProgramFolder() { AppFolders::setProgramDir(m_previous); }

    ScopedProgramFolder(const ScopedProgramFolder &) = delete;
    ScopedProgramFolder &operator=(const ScopedProgramFolder &) = delete;

private:
    QString m_previous;
};
