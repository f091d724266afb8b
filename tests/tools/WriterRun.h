#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// A file writer of tools/ run as a user would run it, in a process of its own: a writer that
// hangs (on a pipe) is ended and its run fails, rather than the suite waiting for it.
struct WriterRun
{
    bool ended = false; // false: crashed, or still running when given up on
    int exitCode = -1;
    QString out;
    QString err;
};

inline WriterRun runIn(const QString &folder, const char *program, const QStringList &arguments)
{
    // Far beyond what a writer needs on the busiest machine; only a hang comes near it.
    constexpr int GiveUpMilliseconds = 60000;
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QString::fromLocal8Bit(program), arguments);
    WriterRun run;
    if (!process.waitForFinished(GiveUpMilliseconds)) {
        process.kill();
        process.waitForFinished(-1);
        return run;
    }
    run.ended = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = run.ended ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

inline QStringList everythingIn(const QString &folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}
