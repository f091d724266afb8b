/*
 * Tests the handling of separate sound notes named in an image header. It covers which headers
 * name a note, finding that note beside the image whatever its case, converting it into the
 * working WAV, and embedding that WAV at the end of the image with its position written into the
 * header. Images and notes are written into the fixture's folder, and the working WAV lives at the
 * single path workingWave() returns, so each conversion replaces the previous one. The failing
 * cases must leave no working WAV, the note untouched and the image unchanged.
 */
#include "imaging/imagefiles/BrowserSoundNotes.h"

#include "SitSoundFixture.h"
#include "SoundFixtures.h"

#include "platform/testing/ScopedFileSizeLimit.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using SoundFixtures::le32;
using SoundFixtures::readAll;
using SoundFixtures::sampleAt;
using SoundFixtures::writeAll;

namespace {

// Builds a 1024-byte header with the format id at offset 0, the note's stem at 108 and its
// extension at 116, and every other byte zero.
QByteArray header(const QByteArray &id, const QByteArray &stem, const QByteArray &extension)
{
    QByteArray bytes(1024, '\0');
    bytes.replace(0, id.size(), id);
    bytes.replace(108, stem.size(), stem);
    bytes.replace(116, extension.size(), extension);
    return bytes;
}

class BrowserSoundNotesTest : public SitSoundFixture
{
protected:
    void SetUp() override
    {
        SitSoundFixture::SetUp();
        note.samples = {0, 1023, 513, 1}; // words 00 00, FF C0, 80 40, 00 40
    }

    // An older image naming VOICE001.SND, and that note beside it.
    QString writeImageWithNote(const QByteArray &id = "PYRL 3.00 ")
    {
        SitAttachmentSpec layout;
        layout.id = id;
        layout.soundPos = "VOICE001";
        layout.soundKind = "SND";
        writeAll(path("VOICE001.SND"), SoundNoteWriter::buildNote(note));
        return writeImage("IR000001.SIT", layout);
    }

    static QString wave() { return BrowserSoundNotes::workingWave(); }
};

TEST_F(BrowserSoundNotesTest, TheHeaderNamesASeparateNoteOnlyForOlderImagesThatKeepItOutside)
{
    struct Case
    {
        const char *what;
        QByteArray header;
        qint64 length;
        const char *name;
    };
    // Format 3.0, with or without the letter I, names its note. 3.5 and 3.1 with the letter I, and
    // 3.5 with J, name none once the file is longer than 156160 bytes, while the letter H or a
    // plain-length file still names one. 4.x never names a note. A stem starting with a blank or
    // NUL, holding a NUL or a path step, or a WAV extension in any case names none, and a
    // blank-padded extension is kept as written.
    const Case cases[] = {
        {"3.0, blank-padded extension", header("PYRL 3.00 ", "ABCDEFGH", "SN "), 156160, "ABCDEFGH.SN "},
        {"3.5, letter I, longer than a plain file", header("PYRL 3.5I ", "ABCDEFGH", "SND"), 156161, ""},
        {"3.5, letter I, a plain file", header("PYRL 3.5I ", "ABCDEFGH", "SND"), 156160, "ABCDEFGH.SND"},
        {"3.5, letter J", header("PYRL 3.5J ", "ABCDEFGH", "SND"), 156161, ""},
        {"3.5, letter H, longer", header("PYRL 3.5H ", "ABCDEFGH", "SND"), 156161, "ABCDEFGH.SND"},
        {"3.1, letter I, longer", header("PYRL 3.1I ", "ABCDEFGH", "SND"), 200000, ""},
        {"3.0, letter I, longer", header("PYRL 3.0I ", "ABCDEFGH", "SND"), 200000, "ABCDEFGH.SND"},
        {"4.0", header("PYRL 4.00 ", "ABCDEFGH", "SND"), 156160, ""},
        {"4.1", header("PYRL 4.10 ", "ABCDEFGH", "SND"), 156160, ""},
        {"blank name", header("PYRL 3.00 ", " BCDEFGH", "SND"), 156160, ""},
        {"NUL name", header("PYRL 3.00 ", "", "SND"), 156160, ""},
        {"WAV", header("PYRL 3.00 ", "00156161", "WAV"), 200000, ""},
        {"wav", header("PYRL 3.00 ", "ABCDEFGH", "wav"), 156160, ""},
        {"Wav", header("PYRL 3.00 ", "ABCDEFGH", "Wav"), 156160, ""},
        // A name must stay in its folder.
        {"leaves the folder", header("PYRL 3.00 ", "../../AB", "SND"), 156160, ""},
        {"NUL inside", header("PYRL 3.00 ", "ABCD", "SND"), 156160, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BrowserSoundNotes::noteName(c.header, c.length), QString::fromLatin1(c.name)) << c.what;
}

TEST_F(BrowserSoundNotesTest, TheNoteIsLookedUpInTheGivenFolderWhateverItsCase)
{
    const QString image = writeImageWithNote();
    const QString folderText = folder.path() + QLatin1Char('/');
    // The folder text ends in a slash, and the header's name is matched against the files there
    // without regard to case.
    EXPECT_EQ(BrowserSoundNotes::notePath(image, folderText), path("VOICE001.SND"));

    QFile::rename(path("VOICE001.SND"), path("voice001.snd"));
    EXPECT_EQ(BrowserSoundNotes::notePath(image, folderText), path("voice001.snd"));

    // A missing note still has its path; the conversion then fails on it.
    QFile::remove(path("voice001.snd"));
    EXPECT_EQ(BrowserSoundNotes::notePath(image, folderText), path("VOICE001.SND"));
    // An image that does not exist names no note, so its path comes back empty.
    EXPECT_EQ(BrowserSoundNotes::notePath(path("missing.SIT"), folderText), QString());
}

TEST_F(BrowserSoundNotesTest, CreateWaveWritesTheWorkingWaveAtTheNotesOrTheGivenRate)
{
    writeAll(path("VOICE001.SND"), SoundNoteWriter::buildNote(note));
    ASSERT_TRUE(BrowserSoundNotes::createWave(path("VOICE001.SND")));
    EXPECT_EQ(QFileInfo(wave()).fileName(), "SONVISTA.WAV");
    QByteArray made = readAll(wave());
    // The WAV is 44 header bytes plus four 16-bit samples. Offsets 4, 24, 28 and 40 hold the RIFF
    // size 36 + 8, the 8000 Hz rate, the byte rate 8000 × 2 and the 8 data bytes.
    ASSERT_EQ(made.size(), 52);
    EXPECT_EQ(le32(made, 4), 44u);
    EXPECT_EQ(le32(made, 24), 8000u);
    EXPECT_EQ(le32(made, 28), 16000u);
    EXPECT_EQ(le32(made, 40), 8u);
    // Each note sample is scaled by 32, so 1023 becomes 32736, 513 becomes 16416 and 1 becomes 32.
    EXPECT_EQ(sampleAt(made, 0), 0);
    EXPECT_EQ(sampleAt(made, 1), 32736);
    EXPECT_EQ(sampleAt(made, 2), 16416);
    EXPECT_EQ(sampleAt(made, 3), 32);

    // A given rate replaces the note's own rate, giving a byte rate of 2850 × 2 = 5700.
    ASSERT_TRUE(BrowserSoundNotes::createWave(path("VOICE001.SND"), 2850));
    made = readAll(wave());
    EXPECT_EQ(le32(made, 24), 2850u);
    EXPECT_EQ(le32(made, 28), 5700u);

    // A count that promises more than the note holds gives the samples that are there.
    note.declaredCount = 100000;
    writeAll(path("LONG.SND"), SoundNoteWriter::buildNote(note));
    ASSERT_TRUE(BrowserSoundNotes::createWave(path("LONG.SND")));
    EXPECT_EQ(readAll(wave()).size(), 52);
}

TEST_F(BrowserSoundNotesTest, ANoteThatDoesNotConvertLeavesNoWorkingWaveAndIsKept)
{
    SoundNoteSpec foreign = note;
    foreign.signature = "XIF";
    writeAll(path("EMPTY.SND"), QByteArray());
    writeAll(path("FOREIGN.SND"), SoundNoteWriter::buildNote(foreign));
    for (const char *name : {"EMPTY.SND", "FOREIGN.SND", "MISSING.SND"}) {
        // A stale working WAV is written before each attempt, so the check shows that a failed
        // conversion removes it.
        writeAll(wave(), "older");
        const QByteArray before = readAll(path(name));
        EXPECT_FALSE(BrowserSoundNotes::createWave(path(name))) << name;
        EXPECT_FALSE(QFileInfo::exists(wave())) << name;
        EXPECT_EQ(QFileInfo::exists(path(name)), QByteArray(name) != "MISSING.SND") << name;
        EXPECT_EQ(readAll(path(name)), before) << name;
    }
}

// A disk that refuses the working WAV: no part of it is left, and the caller learns the file
// and the system's reason.
TEST_F(BrowserSoundNotesTest, AWaveTheDiskRefusesGivesTheSystemsReason)
{
    writeAll(path("VOICE001.SND"), SoundNoteWriter::buildNote(note));
    AttachmentFiles::WriteFailure failure;
    {
        // The size limit makes the WAV write fail, with EFBIG as the system's reason.
        const ScopedFileSizeLimit fullDisk(16);
        ASSERT_TRUE(fullDisk.inForce());
        EXPECT_FALSE(BrowserSoundNotes::createWave(path("VOICE001.SND"), 0, &failure));
    }
    EXPECT_FALSE(QFileInfo::exists(wave()));
    EXPECT_EQ(failure.path, wave());
    EXPECT_EQ(failure.systemReason, QString::fromLocal8Bit(std::strerror(EFBIG)));
}

TEST_F(BrowserSoundNotesTest, EmbeddingAppendsTheWaveBehindTheImageAndNamesItsPosition)
{
    const QString image = writeImageWithNote();
    const QByteArray before = readAll(image);
    ASSERT_EQ(before.size(), 156160);
    ASSERT_TRUE(BrowserSoundNotes::embedSound(image, path("VOICE001.SND")));
    const QByteArray after = readAll(image);
    const QByteArray made = readAll(wave());
    // A 3.0 image gets its wave at 2850 Hz rather than at the note's own 8000 Hz.
    EXPECT_EQ(le32(made, 24), 2850u); // an image of format version 3.0
    EXPECT_EQ(le32(made, 28), 5700u);
    // The header's stem and extension fields now hold the wave's position (156161, one more than
    // its byte offset 156160) and WAV. The bytes around those 11 are unchanged.
    EXPECT_EQ(after.mid(108, 11), "00156161WAV");
    EXPECT_EQ(after.size(), before.size() + made.size());
    EXPECT_EQ(after.mid(156160), made); // the file ends with exactly the WAV
    EXPECT_EQ(after.left(108), before.left(108));
    EXPECT_EQ(after.mid(119, 156160 - 119), before.mid(119));
    EXPECT_EQ(readAll(path("VOICE001.SND")), SoundNoteWriter::buildNote(note));
    const QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(names, (QStringList{"IR000001.SIT", "VOICE001.SND"})); // nothing beside them

    // A later image plays at the note's own rate.
    const QString later = writeImageWithNote("PYRL 3.10 ");
    ASSERT_TRUE(BrowserSoundNotes::embedSound(later, path("VOICE001.SND")));
    EXPECT_EQ(le32(readAll(wave()), 24), 8000u);
}

TEST_F(BrowserSoundNotesTest, AFailedEmbeddingLeavesTheImageUnchanged)
{
    const QString image = writeImageWithNote();
    const QByteArray before = readAll(image);
    writeAll(path("EMPTY.SND"), QByteArray());
    EXPECT_FALSE(BrowserSoundNotes::embedSound(image, path("EMPTY.SND")));
    EXPECT_TRUE(QFileInfo::exists(path("EMPTY.SND")));
    // A missing note also fails, and no file of that name is created.
    EXPECT_FALSE(BrowserSoundNotes::embedSound(image, path("MISSING.SND")));
    EXPECT_FALSE(QFileInfo::exists(path("MISSING.SND")));

    // A read-only image is refused, never made writable.
    QFile::setPermissions(image, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_FALSE(BrowserSoundNotes::embedSound(image, path("VOICE001.SND")));
    EXPECT_FALSE(QFile::permissions(image) & QFileDevice::WriteOwner);
    EXPECT_EQ(readAll(image), before);
}

} // namespace
