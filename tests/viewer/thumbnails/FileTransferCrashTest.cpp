#include "tools/sitwriter/SitWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

// A move killed at any instant leaves the image whole under its name in one folder at least,
// and never a half image under its name.
namespace {

constexpr int trials = 40;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FileTransferCrashTest, AKilledMoveLosesAndDamagesNothing)
{
    QTemporaryDir dir;
    const QString folders[] = {dir.filePath(QStringLiteral("a/")), dir.filePath(QStringLiteral("b/"))};
    for (const QString &folder : folders)
        QDir().mkpath(folder);
    SitFileContents sit;
    for (int i = 0; i < int(sit.raw.size()); ++i)
        sit.raw[std::size_t(i)] = std::int16_t(i);
    // Large enough that a copy takes a while to land on the disk.
    sit.length = qint64(2) * 1024 * 1024;
    const QString name = QStringLiteral("IMG001.SIT");
    ASSERT_TRUE(SitWriter::writeFile(folders[0] + name, sit));
    const QByteArray original = readAll(folders[0] + name);

    QRandomGenerator random(20261214);
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        // Each trial starts from the folder the image is in now.
        const bool inFirst = QFile::exists(folders[0] + name);
        QProcess probe;
        probe.start(QStringLiteral(FILE_TRANSFER_PROBE),
                    {folders[inFirst ? 0 : 1], folders[inFirst ? 1 : 0], name});
        ASSERT_TRUE(probe.waitForReadyRead(20000)) << probe.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(20000));
        ::kill(pid_t(probe.processId()), SIGKILL);
        ASSERT_TRUE(probe.waitForFinished(20000));
        ASSERT_EQ(probe.exitStatus(), QProcess::CrashExit) << probe.readAllStandardError().toStdString();
        int whole = 0;
        for (const QString &folder : folders) {
            if (!QFile::exists(folder + name))
                continue;
            ASSERT_EQ(readAll(folder + name), original) << folder.toStdString();
            ++whole;
        }
        ASSERT_GE(whole, 1);
        // A copy cut short stays under a temporary name; the next move must not trip on it.
        for (const QString &folder : folders) {
            for (const QString &left : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
                if (left != name)
                    QFile::remove(folder + left);
            }
        }
        // Both whole: the move was killed between its copy and its delete; keep one.
        if (whole == 2)
            QFile::remove(folders[1] + name);
    }
}

} // namespace
