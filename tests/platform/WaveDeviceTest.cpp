/*
 * Checks WaveFileFormat::read against WAV files built in memory, then two WaveDevice kinds:
 * QtWaveDevice given no sound output, and FakeWaveDevice, which records the commands it gets.
 * waveFile writes the RIFF head, an optional extra chunk, a 16-byte PCM format chunk and a data
 * chunk, then fills in the RIFF size, so each file is well formed unless a test breaks it.
 */
#include "platform/WaveFileFormat.h"
#include "platform/audio/QtWaveDevice.h"
#include "platform/testing/FakeWaveDevice.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A PCM WAV file; chunks may be placed before the format to test the chunk walk.
QByteArray waveFile(int channels, int rate, int bits, const QByteArray &samples, const QByteArray &extraChunk = {})
{
    // The four dots hold the RIFF size until the last step fills it in.
    QByteArray wave("RIFF....WAVE");
    wave += extraChunk;
    QByteArray format(24, '\0');
    format.replace(0, 4, "fmt ");
    qToLittleEndian<quint32>(16, format.data() + 4);
    qToLittleEndian<quint16>(1, format.data() + 8);
    qToLittleEndian<quint16>(quint16(channels), format.data() + 10);
    qToLittleEndian<quint32>(quint32(rate), format.data() + 12);
    // Byte rate and block align: for 2 channels at 22050 Hz and 16 bits, 88200 bytes a second and
    // 4 bytes a frame.
    qToLittleEndian<quint32>(quint32(rate * channels * bits / 8), format.data() + 16);
    qToLittleEndian<quint16>(quint16(channels * bits / 8), format.data() + 20);
    qToLittleEndian<quint16>(quint16(bits), format.data() + 22);
    wave += format;
    QByteArray data("data....");
    qToLittleEndian<quint32>(quint32(samples.size()), data.data() + 4);
    wave += data + samples;
    // The RIFF size counts everything after its own 8-byte head.
    qToLittleEndian<quint32>(quint32(wave.size() - 8), wave.data() + 4);
    return wave;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(WaveFileFormatTest, ReadsTheFormatAndFindsTheSamples)
{
    const auto format = WaveFileFormat::read(waveFile(1, 8000, 16, QByteArray(10, 'x')));
    ASSERT_TRUE(format);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->sampleRate, 8000);
    EXPECT_EQ(format->bitsPerSample, 16);
    // The samples follow 12 bytes of RIFF head, 24 of format chunk and 8 of data head: 12 + 24 + 8
    // = 44.
    EXPECT_EQ(format->dataOffset, 44);
    EXPECT_EQ(format->dataSize, 10);
}

TEST(WaveFileFormatTest, SkipsUnknownChunksAndCutsTheDataToWhatIsPresent)
{
    QByteArray list("LIST\x03\0\0\0abc\0", 12); // odd length, padded
    QByteArray wave = waveFile(2, 22050, 16, QByteArray(16, 'x'), list);
    wave.chop(3); // the data chunk promises 16 bytes, 13 are left; whole frames are 4 bytes
    const auto format = WaveFileFormat::read(wave);
    ASSERT_TRUE(format);
    // The 12-byte LIST chunk, with 8 bytes of head, 3 of body and one pad byte, moves the samples
    // to 44 + 12 = 56.
    EXPECT_EQ(format->dataOffset, 56);
    // 13 bytes remain, cut down to 12, three whole 4-byte frames.
    EXPECT_EQ(format->dataSize, 12);
}

TEST(WaveFileFormatTest, RefusesWhatIsNotPlainPcm)
{
    QByteArray compressed = waveFile(1, 8000, 16, "xx");
    // Offset 20 is the format tag, after 12 bytes of RIFF head and 8 of chunk head; 1 is PCM, 2 is
    // not.
    qToLittleEndian<quint16>(2, compressed.data() + 20);
    const QByteArray refused[] = {
        QByteArray(),
        QByteArray("RIFF"),
        QByteArray("RIFF\0\0\0\0AVI ", 12),
        compressed,
        waveFile(1, 8000, 12, "xx"),
        waveFile(0, 8000, 16, "xx"),
        waveFile(1, 8000, 16, "xx").left(40), // cut inside the data chunk's head
    };
    for (const QByteArray &bytes : refused) {
        QString why;
        EXPECT_FALSE(WaveFileFormat::read(bytes, &why)) << bytes.size();
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(QtWaveDeviceTest, WithoutASoundOutputEveryFileIsRefusedCleanly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("SONVISTA.WAV");
    writeFile(path, waveFile(1, 8000, 16, QByteArray(100, '\0')));

    // A default QAudioDevice is null, so there is no output and open must fail with a reason, yet
    // still count as the last command.
    QtWaveDevice device{QAudioDevice()};
    EXPECT_FALSE(device.open(path));
    EXPECT_FALSE(device.errorText().isEmpty());
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.lastCommand(), WaveDevice::Command::Open);
    EXPECT_FALSE(device.play());
    EXPECT_FALSE(device.isPlaying());
    EXPECT_FALSE(device.stop());
    EXPECT_FALSE(device.rewind());
    device.close();
    EXPECT_EQ(device.lastCommand(), WaveDevice::Command::Close);
}

TEST(QtWaveDeviceTest, AMissingOrForeignFileIsRefusedBeforeTheOutputIsAsked)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("note.snd"), "/IF not a wave");
    QtWaveDevice device{QAudioDevice()};
    EXPECT_FALSE(device.open(folder.filePath("missing.wav")));
    // Opening a missing file does not create it.
    EXPECT_FALSE(QFile::exists(folder.filePath("missing.wav")));
    EXPECT_FALSE(device.open(folder.filePath("note.snd")));
    EXPECT_TRUE(device.errorText().contains("WAV"));
}

TEST(FakeWaveDeviceTest, RecordsCommandsAndReportsTheEndOfPlayback)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("IR000123.WAV");
    writeFile(path, waveFile(1, 8000, 16, "xx"));

    FakeWaveDevice device;
    QSignalSpy done(&device, &WaveDevice::done);
    ASSERT_TRUE(device.open(path));
    ASSERT_TRUE(device.play());
    EXPECT_EQ(device.lastCommand(), WaveDevice::Command::Play);
    EXPECT_TRUE(device.isPlaying());
    device.finishPlayback();
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(device.isPlaying());
    EXPECT_TRUE(device.rewind());
    device.close();
    // The log shows a Close recorded before the Open, and the rewind recorded as Prev.
    EXPECT_EQ(device.commands, QStringList({"Close", "Open " + path, "Play", "Prev", "Close"}));

    // With refuseOpen set, open fails and play then fails as well.
    device.refuseOpen = true;
    EXPECT_FALSE(device.open(path));
    EXPECT_FALSE(device.play());
}
