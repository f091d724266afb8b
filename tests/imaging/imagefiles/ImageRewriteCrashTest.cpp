// A process that rewrites an image is killed at random instants; what is left must be the
// file before or after one complete change, byte for byte, and still open.
#include "imaging/imagefiles/HeaderTexts.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SoundEmbedding.h"

#include "SoundFixtures.h"

#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

using SoundFixtures::readAll;
using SoundFixtures::writeAll;

namespace {

constexpr int trials = 40;

// Starts the probe, waits for its first complete change, lets it run for a random while
// and kills it. Empty when all went so; otherwise what went wrong.
QString runAndKill(const QStringList &arguments, QRandomGenerator &random)
{
    QProcess probe;
    probe.start(QStringLiteral(IMAGE_REWRITE_PROBE), arguments);
    if (!probe.waitForReadyRead(20000))
        return QStringLiteral("no first change: ") + QString::fromLocal8Bit(probe.readAllStandardError());
    QThread::usleep(random.bounded(20000));
    ::kill(pid_t(probe.processId()), SIGKILL);
    if (!probe.waitForFinished(20000))
        return QStringLiteral("still running");
    if (probe.exitStatus() != QProcess::CrashExit)
        return QStringLiteral("stopped by itself with code %1").arg(probe.exitCode());
    return {};
}

} // namespace

class ImageRewriteCrashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SitFileContents sit;
        sit.id = "PYRL 3.00 ";
        for (int i = 0; i < int(sit.raw.size()); ++i)
            sit.raw[std::size_t(i)] = std::int16_t(i);
        sit.soundPos = "IR000001";
        sit.soundKind = "SND";
        // Large enough that a write takes a while to land on the disk.
        sit.length = qint64(1024) * 1024;
        imagePath = folder.filePath(QStringLiteral("IR000001.SIT"));
        ASSERT_TRUE(SitWriter::writeFile(imagePath, sit));
        original = readAll(imagePath);
    }

    void expectWholeFileAfterEachKill(const QStringList &arguments, const QSet<QByteArray> &wholeStates)
    {
        QRandomGenerator random(20261214);
        for (int trial = 0; trial < trials; ++trial) {
            const QString trouble = runAndKill(arguments, random);
            ASSERT_TRUE(trouble.isEmpty()) << "trial " << trial << ": " << trouble.toStdString();
            const QByteArray left = readAll(imagePath);
            ASSERT_TRUE(wholeStates.contains(left)) << "trial " << trial << ": a damaged file of " << left.size()
                                                    << " bytes";
            EXPECT_TRUE(SitFileReader::readFile(imagePath).ok);
            // The probe starts from the file it finds; each trial starts from the original.
            writeAll(imagePath, original);
        }
    }

    QTemporaryDir folder;
    QString imagePath;
    QByteArray original;
};

TEST_F(ImageRewriteCrashTest, AKilledCommentWriteLeavesTheOldOrTheNewFile)
{
    const QByteArray first = HeaderTexts::withTexts(original, HeaderTexts::Kind::Sit, QString(600, QLatin1Char('A')),
                                                    QStringLiteral("first memo"));
    const QByteArray second = HeaderTexts::withTexts(original, HeaderTexts::Kind::Sit,
                                                     QString(600, QLatin1Char('B')), QStringLiteral("second memo"));
    expectWholeFileAfterEachKill({QStringLiteral("texts"), imagePath}, {original, first, second});
}

TEST_F(ImageRewriteCrashTest, AKilledSoundEmbeddingLeavesTheOldOrTheNewFile)
{
    const QString wavePath = folder.filePath(QStringLiteral("note.wav"));
    const QByteArray wave = SoundNoteWriter::waveFile(8000, std::vector<std::int16_t>(64000, 1200));
    writeAll(wavePath, wave);
    expectWholeFileAfterEachKill({QStringLiteral("sound"), imagePath, wavePath},
                                 {original, SoundEmbedding::withWave(original, wave)});
}
