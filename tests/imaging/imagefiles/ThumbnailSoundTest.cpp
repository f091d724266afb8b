/*
 * Tests the functions that prepare a sound for playing. OpenEmbeddedSoundRecord converts a note
 * stored inside a SIT image into the working file TALMERIC.WAV. OpenSoundRecord converts a
 * separate note into SONVISTA.WAV at a rate chosen from the image's id. OpenEmbeddedWave copies a
 * WAV appended at a given position into SONVISTA.WAV. Each then opens the working file on the
 * fixture's fake wave device, whose commands and file name are checked. Refusals are checked for
 * leaving no working file, for not creating the file asked about, and for not opening the device.
 */
#include "imaging/imagefiles/ThumbnailSound.h"

#include "SitSoundFixture.h"
#include "SoundFixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using SoundFixtures::le32;
using SoundFixtures::readAll;
using SoundFixtures::sampleAt;
using SoundFixtures::writeAll;

class ThumbnailSoundTest : public SitSoundFixture
{
protected:
    // Builds an image with attachment code 1 and the fixture's note built into it. The note is
    // read at call time, so changes made to note beforehand apply.
    SitAttachmentSpec withNoteInside(const QByteArray &id) const
    {
        SitAttachmentSpec layout;
        layout.id = id;
        layout.attachmentCode = 1;
        layout.note = SoundNoteWriter::buildNote(note);
        return layout;
    }
};

TEST_F(ThumbnailSoundTest, ANoteInsideTheImageBecomesTalmericAndIsOpened)
{
    const QString image = writeImage("IR000001.SIT", withNoteInside("PYRL 4.00 "));
    const QByteArray before = readAll(image);

    ASSERT_TRUE(OpenEmbeddedSoundRecord(device, image));
    EXPECT_EQ(device.fileName(), working("TALMERIC.WAV"));
    // The fixture note holds 1023, 0 and 513 at 8000. Three samples make 50 bytes, and 1023 × 32
    // and 513 × 32 give 32736 and 16416.
    EXPECT_EQ(device.commands.first(), "Close"); // the device is reset first
    const QByteArray wave = readAll(working("TALMERIC.WAV"));
    ASSERT_EQ(wave.size(), 44 + 6);
    EXPECT_EQ(le32(wave, 24), 8000u);
    EXPECT_EQ(sampleAt(wave, 0), 32736);
    EXPECT_EQ(sampleAt(wave, 2), 16416);
    EXPECT_EQ(readAll(image), before);
}

TEST_F(ThumbnailSoundTest, TheThumbnailsIdDecidesTheRateOfItsNote)
{
    const QString oldImage = writeImage("OLD.SIT", withNoteInside("PYRL 3.0XX"));
    // The 3.0XX id counts as old, so its note plays at 2850 instead of 8000. The second call
    // writes the same working file again and must show the newer image's 8000.
    ASSERT_TRUE(OpenEmbeddedSoundRecord(device, oldImage));
    EXPECT_EQ(le32(readAll(working("TALMERIC.WAV")), 24), 2850u);

    const QString newerImage = writeImage("NEW.SIT", withNoteInside("PYRL 3.1XX"));
    ASSERT_TRUE(OpenEmbeddedSoundRecord(device, newerImage));
    EXPECT_EQ(le32(readAll(working("TALMERIC.WAV")), 24), 8000u);
}

TEST_F(ThumbnailSoundTest, ASeparateNoteBecomesSonvistaAtTheImagesRate)
{
    writeAll(path("NOTE0001.SND"), SoundNoteWriter::buildNote(note));
    SitAttachmentSpec layout;
    layout.id = "PYRL 3.0XX";
    const QString image = writeImage("IR000001.SIT", layout);

    ASSERT_TRUE(OpenSoundRecord(device, path("NOTE0001.SND"), image));
    EXPECT_EQ(device.fileName(), working("SONVISTA.WAV"));
    // The rate comes from the image, whose old id forces 2850, not from the note. The note file
    // itself stays unchanged.
    EXPECT_EQ(le32(readAll(working("SONVISTA.WAV")), 24), 2850u);
    EXPECT_EQ(readAll(path("NOTE0001.SND")), SoundNoteWriter::buildNote(note));
}

TEST_F(ThumbnailSoundTest, AShortNoteNeverPlaysTheTailOfAnOlderLongerFile)
{
    note.samples = SoundNoteWriter::toneSamples(5000);
    writeAll(path("LONG.SND"), SoundNoteWriter::buildNote(note));
    note.samples = {7};
    writeAll(path("SHORT.SND"), SoundNoteWriter::buildNote(note));
    const QString image = writeImage("IR000001.SIT", SitAttachmentSpec());

    ASSERT_TRUE(OpenSoundRecord(device, path("LONG.SND"), image));
    ASSERT_TRUE(OpenSoundRecord(device, path("SHORT.SND"), image));
    // A WAV of 44 + 2 bytes shows the working file is cut to the short note's length. It is not
    // overwritten in place over the 5000-sample file.
    EXPECT_EQ(readAll(working("SONVISTA.WAV")).size(), 46);
}

TEST_F(ThumbnailSoundTest, AMissingOrForeignNoteIsRefusedAndNothingIsCreated)
{
    const QString image = writeImage("IR000001.SIT", SitAttachmentSpec());
    // A stale working file is planted first, because refusing a missing note must also remove it.
    writeAll(working("SONVISTA.WAV"), "stale");

    EXPECT_FALSE(OpenSoundRecord(device, path("MISSING.SND"), image));
    EXPECT_FALSE(QFileInfo::exists(path("MISSING.SND")));
    EXPECT_FALSE(QFileInfo::exists(working("SONVISTA.WAV")));

    writeAll(path("EMPTY.SND"), QByteArray());
    // An empty note is refused but, unlike the missing one, it stays on disk.
    EXPECT_FALSE(OpenSoundRecord(device, path("EMPTY.SND"), image));
    EXPECT_TRUE(QFileInfo::exists(path("EMPTY.SND")));

    note.signature = "RIF";
    writeAll(path("FOREIGN.SND"), SoundNoteWriter::buildNote(note));
    EXPECT_FALSE(OpenSoundRecord(device, path("FOREIGN.SND"), image));
    // A record with another signature must never reach the device.
    EXPECT_FALSE(device.isOpen());
}

TEST_F(ThumbnailSoundTest, AnImageWithoutANoteInsideIsRefused)
{
    SitAttachmentSpec layout;
    layout.id = "PYRL 4.00 ";
    layout.attachmentCode = 2;
    layout.jpeg = SoundFixtures::bytes({0xFF, 0xD8, 1, 2});
    const QString image = writeImage("IR000001.SIT", layout);
    // Attachment code 2 carries a JPEG instead of a note, so there is nothing to convert.
    EXPECT_FALSE(OpenEmbeddedSoundRecord(device, image));
    EXPECT_FALSE(QFileInfo::exists(working("TALMERIC.WAV")));
    EXPECT_FALSE(OpenEmbeddedSoundRecord(device, path("MISSING.SIT")));
    EXPECT_FALSE(QFileInfo::exists(path("MISSING.SIT")));
}

TEST_F(ThumbnailSoundTest, ADeviceThatRefusesTheFileLeavesNoWorkingFile)
{
    // When the device will not open the file, the call still ends with Close and deletes the
    // working file it wrote.
    device.refuseOpen = true;
    const QString image = writeImage("IR000001.SIT", withNoteInside("PYRL 4.00 "));
    EXPECT_FALSE(OpenEmbeddedSoundRecord(device, image));
    EXPECT_EQ(device.commands.last(), "Close");
    EXPECT_FALSE(QFileInfo::exists(working("TALMERIC.WAV")));
}

TEST_F(ThumbnailSoundTest, AnAppendedWaveIsCopiedFromItsPosition)
{
    const QByteArray wave = SoundNoteWriter::waveFile(8000, {100, -100, 5});
    SitAttachmentSpec layout;
    layout.appendedWave = wave;
    const QString image = writeImage("IR000001.SIT", layout);

    // The appended WAV starts at position 156161, counting from 1. The copy must match it byte for
    // byte.
    ASSERT_TRUE(OpenEmbeddedWave(device, 156161, image));
    EXPECT_EQ(readAll(working("SONVISTA.WAV")), wave);
    EXPECT_EQ(device.fileName(), working("SONVISTA.WAV"));
}

TEST_F(ThumbnailSoundTest, AnAppendedWavePositionOutsideTheFileOrWithoutRiffIsRefused)
{
    SitAttachmentSpec layout;
    layout.appendedWave = SoundNoteWriter::waveFile(8000, {1});
    const QString image = writeImage("IR000001.SIT", layout);
    const qint64 length = QFileInfo(image).size();

    // Each position misses the RIFF start. 0 is before the file, 156160 is the byte before the
    // WAV, length + 1 is past the end, and 99999999 is far beyond it. A stale working file is
    // written each time to show that a refusal removes it.
    for (const qint64 position : {qint64(0), qint64(156160), length + 1, qint64(99999999)}) {
        writeAll(working("SONVISTA.WAV"), "stale");
        EXPECT_FALSE(OpenEmbeddedWave(device, position, image)) << position;
        EXPECT_FALSE(QFileInfo::exists(working("SONVISTA.WAV"))) << position;
    }
}

TEST_F(ThumbnailSoundTest, IsSoundFileOnlyReads)
{
    writeAll(path("NOTE0001.SND"), SoundNoteWriter::buildNote(note));
    writeAll(path("EMPTY.SND"), QByteArray());
    writeAll(path("OTHER.SND"), QByteArray(64, 'x'));

    // IsSoundFile only inspects. An empty file or one without the note signature is not a sound
    // note, and checking an empty or a missing file changes nothing on disk.
    EXPECT_TRUE(IsSoundFile(path("NOTE0001.SND")));
    EXPECT_FALSE(IsSoundFile(path("EMPTY.SND")));
    EXPECT_TRUE(QFileInfo::exists(path("EMPTY.SND")));
    EXPECT_FALSE(IsSoundFile(path("OTHER.SND")));
    EXPECT_FALSE(IsSoundFile(path("MISSING.SND")));
    EXPECT_FALSE(QFileInfo::exists(path("MISSING.SND")));
}

TEST_F(ThumbnailSoundTest, DeleteTempSoundRemovesOnlySonvista)
{
    writeAll(working("SONVISTA.WAV"), "x");
    writeAll(working("TALMERIC.WAV"), "x");
    DeleteTempSound();
    EXPECT_FALSE(QFileInfo::exists(working("SONVISTA.WAV")));
    EXPECT_TRUE(QFileInfo::exists(working("TALMERIC.WAV")));
    DeleteTempSound(); // nothing left to remove
}
