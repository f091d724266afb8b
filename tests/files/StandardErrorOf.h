#pragma once

#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

// What standard error said while work ran in this process, caught in errorFile: for the
// transport library and the writers in tools/, which tell their failures there.
inline QString standardErrorOf(const std::function<void()> &work, const QString &errorFile)
{
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int caught = ::open(QFile::encodeName(errorFile).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(caught, 2);
    ::close(caught);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    QFile said(errorFile);
    return said.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(said.readAll()) : QString();
}
