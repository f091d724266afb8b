#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

// A move or copy killed at any instant leaves the image whole under its name in one folder
// at least, and never a half image under its name.
namespace {

constexpr int trials = 40;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the probe with args, lets it run a random while after its first complete round
// and kills it.
void killAtRandom(const QStringList &args, QRandomGenerator &random)
{
    QProcess probe;
    probe.start(QStringLiteral(FILE_TRANSFER_PROBE), args);
    ASSERT_TRUE(probe.waitForReadyRead(20000)) << probe.readAllStandardError().toStdString();
    QThread::usleep(random.bounded(20000));
    ::kill(pid_t(probe.processId()), SIGKILL);
    ASSERT_TRUE(probe.waitForFinished(20000));
    ASSERT_EQ(probe.exitStatus(), QProcess::CrashExit) << probe.readAllStandardError().toStdString();
}

// Removes what a copy cut short left under a temporary name, so the next round starts clean.
void removeAllBut(const QString &folder, const QStringList &names)
{
    for (const QString &left : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (!names.contains(left))
            QFile::remove(folder + left);
    }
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
        killAtRandom({folders[inFirst ? 0 : 1], folders[inFirst ? 1 : 0], name}, random);
        if (HasFatalFailure())
            return;
        int whole = 0;
        for (const QString &folder : folders) {
            if (!QFile::exists(folder + name))
                continue;
            ASSERT_EQ(readAll(folder + name), original) << folder.toStdString();
            ++whole;
        }
        ASSERT_GE(whole, 1);
        // A copy cut short stays under a temporary name; the next move must not trip on it.
        for (const QString &folder : folders)
            removeAllBut(folder, {name});
        // Both whole: the move was killed between its copy and its delete; keep one.
        if (whole == 2)
            QFile::remove(folders[1] + name);
    }
}

// A plain copy replaces the target again and again; killed at any instant, the source stays
// as it was and the target is the whole copy, its separate sound note appended, and never
// part of one.
TEST(FileTransferCrashTest, AKilledCopyLosesAndDamagesNothing)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source/"));
    const QString target = dir.filePath(QStringLiteral("target/"));
    QDir().mkpath(source);
    QDir().mkpath(target);
    SitFileContents sit;
    sit.id = "PYRL 3.00 ";
    sit.soundPos = "VOICE001";
    sit.soundKind = "SND";
    for (int i = 0; i < int(sit.raw.size()); ++i)
        sit.raw[std::size_t(i)] = std::int16_t(i);
    sit.length = qint64(2) * 1024 * 1024;
    const QString name = QStringLiteral("IMG001.SIT");
    const QString noteName = QStringLiteral("VOICE001.SND");
    ASSERT_TRUE(SitWriter::writeFile(source + name, sit));
    SoundNoteSpec noteLayout;
    noteLayout.samples = SoundNoteWriter::toneSamples(4000);
    const QByteArray note = SoundNoteWriter::buildNote(noteLayout);
    ASSERT_TRUE(SitAttachmentWriter::writeFile(source + noteName, note));
    std::vector<std::int16_t> values;
    for (int v : noteLayout.samples)
        values.push_back(std::int16_t(v * 32));
    const QByteArray original = readAll(source + name);
    // An image of format version 3.0: its note plays at 2850 samples per second.
    const QByteArray copied = SitAttachmentWriter::appendWave(original, SoundNoteWriter::waveFile(2850, values));

    QRandomGenerator random(20261215);
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        killAtRandom({source, target, name, QStringLiteral("copy")}, random);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(QDir(source).entryList(QDir::Files | QDir::Hidden), (QStringList{name, noteName}));
        ASSERT_EQ(readAll(source + name), original);
        ASSERT_EQ(readAll(source + noteName), note);
        ASSERT_EQ(readAll(target + name), copied);
        removeAllBut(target, {name});
    }
}

} // namespace
