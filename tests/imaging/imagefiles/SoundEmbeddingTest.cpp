/*
 * Checks that SoundEmbedding::embed appends a WAV to a SIT image and rewrites the image's sound
 * fields in its header, and that the reader then finds the sound there. The fixture builds an
 * image that points to a separate note, and the WAV converted from that note. Each test passes
 * embed the image path, the OpenedFile that SoundFixtures::openedNow reports, and the WAV path.
 * Refused cases are checked for their Failure value and for leaving the file's bytes or its opened
 * state unchanged. A last test calls withWave directly at the largest position that still fits
 * eight digits.
 */
#include "imaging/imagefiles/SoundEmbedding.h"

#include "SoundFixtures.h"

#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SoundNoteFiles.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ImageFileRewrite::Failure;
using SoundFixtures::readAll;
using SoundFixtures::writeAll;

class SoundEmbeddingTest : public ::testing::Test
{
protected:
    // A SIT image that names the separate note "IR000001.SND" beside it, and the WAV made
    // from that note.
    void SetUp() override
    {
        SitFileContents sit;
        sit.id = "PYRL 3.00 ";
        sit.soundPos = "IR000001";
        sit.soundKind = "SND";
        imagePath = folder.filePath(QStringLiteral("IR000001.SIT"));
        ASSERT_TRUE(SitWriter::writeFile(imagePath, sit));
        SoundNoteSpec note;
        note.samples = SoundNoteWriter::toneSamples(400);
        const QString notePath = folder.filePath(QStringLiteral("IR000001.SND"));
        writeAll(notePath, SoundNoteWriter::buildNote(note));
        // The converted note supplies the WAV that each test embeds. If conversion fails, the
        // fatal assertion ends SetUp and gtest skips the test body.
        const std::optional<QByteArray> wave = SoundNoteFiles::waveFromNote(notePath, 0, false);
        ASSERT_TRUE(wave);
        wavePath = folder.filePath(QStringLiteral("note.wav"));
        writeAll(wavePath, *wave);
    }

    QTemporaryDir folder;
    QString imagePath;
    QString wavePath;
};

TEST_F(SoundEmbeddingTest, TheEmbeddedNoteIsFoundByTheReaderAndHoldsTheWaveBytes)
{
    const QByteArray before = readAll(imagePath);
    // The length fixes the expected position. The WAV goes right after the last byte, and
    // positions count from 1, so 156160 bytes give 156161.
    ASSERT_EQ(before.size(), 156160);
    OpenedFile opened = SoundFixtures::openedNow(imagePath);
    const SoundEmbedding::Outcome outcome = SoundEmbedding::embed(imagePath, opened, wavePath);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.position, 156161);

    const QByteArray after = readAll(imagePath);
    // Bytes 108 to 118 change from the note's name and kind to the position as eight zero-padded
    // digits followed by WAV. The next lines check that every other original byte stays the same
    // and that the returned header equals the new first 1024 bytes.
    EXPECT_EQ(after.mid(108, 11), QByteArray("00156161WAV"));
    EXPECT_EQ(after.left(108), before.left(108));
    EXPECT_EQ(after.mid(119, before.size() - 119), before.mid(119));
    EXPECT_EQ(outcome.header, after.left(1024));

    // Reading the file back closes the loop. The reader must classify the sound as appended at the
    // same position and yield exactly the WAV that was embedded.
    const SitReadResult read = SitFileReader::readFile(imagePath);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.image.soundSource, SitSoundSource::Appended);
    EXPECT_EQ(read.image.appendedSoundPosition, 156161);
    EXPECT_EQ(SoundNoteFiles::storedWave(imagePath, read.image.appendedSoundPosition), readAll(wavePath));
}

TEST_F(SoundEmbeddingTest, RefusedEmbeddingsLeaveTheImageAsItWas)
{
    const QByteArray plain = readAll(imagePath);
    SitAttachmentSpec version4;
    version4.id = "PYRL 4.00 ";
    version4.attachmentCode = 2;
    version4.jpeg = SitAttachmentWriter::jpegPicture(32, 24);
    const QByteArray withPicture = SitAttachmentWriter::buildFile(version4);

    struct Refusal
    {
        const char *name;
        QByteArray image;
        bool waveMissing;
        Failure failure;
    };
    SitFileContents version35;
    version35.soundPos = "IR000001";
    version35.soundKind = "SND";
    const QByteArray laterVersion = SitWriter::buildFile(version35);
    // Each case is written to its own file and must keep its bytes after the refusal. RAW.BIN
    // holds the same bytes as the accepted image, so only its name differs. NOWAVE.SIT is given a
    // WAV path that is never created.
    const Refusal refusals[] = {
        // Its reader would take the appended WAV for a camera sound note.
        {"V35.SIT", laterVersion, false, Failure::WrongKind},
        {"V4.SIT", withPicture, false, Failure::WrongKind}, // byte 118 is its code
        {"RAW.BIN", plain, false, Failure::WrongKind},
        {"NOWAVE.SIT", plain, true, Failure::Unreadable},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        const QString path = folder.filePath(QString::fromLatin1(r.name));
        writeAll(path, r.image);
        const QString wave = r.waveMissing ? folder.filePath(QStringLiteral("none.wav")) : wavePath;
        OpenedFile opened = SoundFixtures::openedNow(path);
        EXPECT_EQ(SoundEmbedding::embed(path, opened, wave).failure, r.failure);
        EXPECT_EQ(readAll(path), r.image);
    }
}

// An image too long for the sound's position of eight digits, or one that the sound would take
// past the longest image file, is refused with that reason and stays as it was.
TEST_F(SoundEmbeddingTest, AnImageTooLargeForTheSoundIsRefusedWithThatReason)
{
    struct Large
    {
        const char *name;
        qint64 length;
        Failure failure;
    };
    const Large images[] = {
        {"150MB.SIT", 150000000, Failure::TooLargeForSound},
        {"256MIB.SIT", ImageFileRewrite::MaximumLength, Failure::NoRoomForSound},
    };
    const QByteArray plain = readAll(imagePath);
    for (const Large &large : images) {
        SCOPED_TRACE(large.name);
        const QString path = folder.filePath(QString::fromLatin1(large.name));
        writeAll(path, plain);
        // The rest of its length is a hole: it takes no room on the disk.
        ASSERT_TRUE(QFile::resize(path, large.length));
        OpenedFile opened = SoundFixtures::openedNow(path);
        ASSERT_TRUE(opened.isSet());
        // embed takes the OpenedFile by reference. After a refusal, both that object and a fresh
        // look at the file must equal the state taken before the call. A 150000000-byte file would
        // need the nine-digit position 150000001, while a file already at MaximumLength has no
        // room for any sound.
        const OpenedFile before = opened;
        EXPECT_EQ(SoundEmbedding::embed(path, opened, wavePath).failure, large.failure);
        EXPECT_EQ(opened, before);
        EXPECT_EQ(SoundFixtures::openedNow(path), before);
        // Each sparse file is removed before the next case so the large files do not pile up in
        // the temporary folder.
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST(SoundEmbeddingPositionTest, APositionPastEightDigitsIsRefused)
{
    const QByteArray wave = SoundNoteWriter::waveFile(8000, {1, 2});
    // A buffer of MaximumPosition − 1 bytes puts the WAV at position MaximumPosition, which the
    // header must show as 99999999. The result's size shows the WAV is appended and the header is
    // patched in place. One byte more pushes the position past eight digits, and withWave signals
    // that with an empty result.
    const QByteArray largest(SoundEmbedding::MaximumPosition - 1, '\0');
    const QByteArray appended = SoundEmbedding::withWave(largest, wave);
    ASSERT_EQ(appended.size(), largest.size() + wave.size());
    EXPECT_EQ(appended.mid(108, 11), QByteArray("99999999WAV"));
    EXPECT_TRUE(SoundEmbedding::withWave(largest + '\0', wave).isEmpty());
}
