/*
 * Exercises the three ways a sound reaches the viewer: a note stored inside a SIT image, a
 * separate note file, and a wave appended to the image, through ExtractEmbeddedSound,
 * ConvertSoundFile and OpenImageSound. Each call writes a wave into the fixture's working folder,
 * opens it on the fixture's device and returns an ImageSoundOutcome that names that wave and says
 * whether the play and embed buttons show. The tests read the written wave back to check its
 * length, its bytes or its rate.
 */
#include "imaging/imagefiles/ImageSound.h"

#include "SitSoundFixture.h"
#include "SoundFixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using SoundFixtures::le32;
using SoundFixtures::readAll;
using SoundFixtures::writeAll;

class ImageSoundTest : public SitSoundFixture
{
protected:
    // Builds a whole image with only its id set and keeps its first 1024 bytes, because
    // ConvertSoundFile is handed just a header, and the id in it decides the note's rate below.
    static QByteArray headerWithId(const QByteArray &id)
    {
        SitAttachmentSpec layout;
        layout.id = id;
        return SitAttachmentWriter::buildFile(layout).left(1024);
    }
};

TEST_F(ImageSoundTest, ANoteInsideTheImageIsOpenedUnderTheImagesName)
{
    SitAttachmentSpec layout;
    layout.id = "PYRL 4.00 ";
    layout.attachmentCode = 3;
    layout.note = SoundNoteWriter::buildNote(note);
    layout.jpeg = SoundFixtures::bytes({0xFF, 0xD8, 0, 0});
    const QString image = writeImage("IR000123.SIT", layout);
    const QByteArray before = readAll(image);

    // The fourth argument is the format version the caller already read; the wave takes the
    // image's base name with a WAV extension, and this version 4 image offers playing but not
    // embedding.
    const ImageSoundOutcome outcome = ExtractEmbeddedSound(device, image, "IR000123.SIT", 4.0f, false);
    EXPECT_EQ(outcome.tempName, "IR000123.WAV");
    EXPECT_EQ(outcome.tempPath, working("IR000123.WAV"));
    EXPECT_EQ(device.fileName(), outcome.tempPath);
    EXPECT_TRUE(outcome.playButtonVisible);
    EXPECT_FALSE(outcome.embedButtonVisible);
    EXPECT_EQ(readAll(outcome.tempPath).size(), 44 + 6);
    // Extraction only reads: the image's bytes must match those read before the call.
    EXPECT_EQ(readAll(image), before);
}

TEST_F(ImageSoundTest, TheImagesFormatVersionDecidesTheRateOfItsNote)
{
    SitAttachmentSpec layout;
    layout.id = "PYRL 3.1I ";
    layout.note = SoundNoteWriter::buildNote(note);
    const QString image = writeImage("IR000123.SIT", layout);

    // Offset 24 of a RIFF wave holds its sample rate; both calls read the same image with the same
    // id, so the passed version alone moves the rate from 8000 at 3.1 to 2850 at 3.0.
    EXPECT_EQ(le32(readAll(ExtractEmbeddedSound(device, image, "IR000123.SIT", 3.1f, false).tempPath), 24), 8000u);
    EXPECT_EQ(le32(readAll(ExtractEmbeddedSound(device, image, "IR000123.SIT", 3.0f, false).tempPath), 24), 2850u);
}

TEST_F(ImageSoundTest, ARejectedNoteLeavesNoWaveAndHidesBothButtons)
{
    // A leftover wave of the same name is planted so the test can prove that a rejected note
    // removes it.
    writeAll(working("IR000123.WAV"), "stale");
    SitAttachmentSpec layout;
    layout.id = "PYRL 3.50 ";
    layout.length = 156200; // past the boundary, but no "/IF" there
    const QString image = writeImage("IR000123.SIT", layout);

    // Even with the last argument true, a rejected note offers no embedding, empties both names
    // and leaves the device closed.
    const ImageSoundOutcome outcome = ExtractEmbeddedSound(device, image, "IR000123.SIT", 3.5f, true);
    EXPECT_TRUE(outcome.tempPath.isEmpty());
    EXPECT_TRUE(outcome.tempName.isEmpty());
    EXPECT_FALSE(outcome.playButtonVisible);
    EXPECT_FALSE(outcome.embedButtonVisible);
    EXPECT_FALSE(QFileInfo::exists(working("IR000123.WAV")));
    EXPECT_FALSE(device.isOpen());
}

TEST_F(ImageSoundTest, ASeparateNoteCanBeEmbeddedWhenTheImageMayTakeIt)
{
    writeAll(path("NOTE0001.SND"), SoundNoteWriter::buildNote(note));
    const QByteArray header = headerWithId("PYRL 3.50 ");

    // The last argument says whether the image may take a sound; only with it true is embedding
    // offered, and the 3.50 id gives a rate of 8000.
    const ImageSoundOutcome writable = ConvertSoundFile(device, path("NOTE0001.SND"), "IR000123.SIT", header, true);
    EXPECT_TRUE(writable.playButtonVisible);
    EXPECT_TRUE(writable.embedButtonVisible);
    EXPECT_EQ(le32(readAll(writable.tempPath), 24), 8000u);

    // A read-only image: only the play button.
    const ImageSoundOutcome readOnly = ConvertSoundFile(device, path("NOTE0001.SND"), "IR000123.SIT", header, false);
    EXPECT_TRUE(readOnly.playButtonVisible);
    EXPECT_FALSE(readOnly.embedButtonVisible);
}

TEST_F(ImageSoundTest, ASeparateNoteOfAnOldCameraPlaysAt2850)
{
    writeAll(path("NOTE0001.SND"), SoundNoteWriter::buildNote(note));
    const ImageSoundOutcome outcome =
        ConvertSoundFile(device, path("NOTE0001.SND"), "IR000123.SIT", headerWithId("PYRL 3.0XX"), true);
    EXPECT_EQ(le32(readAll(outcome.tempPath), 24), 2850u);
}

TEST_F(ImageSoundTest, AnEmptyOrMissingNoteFileIsKeptAndNothingIsOffered)
{
    writeAll(path("EMPTY.SND"), QByteArray());
    const QByteArray header = headerWithId("PYRL 3.50 ");
    // An empty file, a path with no file and an empty path must each offer nothing and write no
    // wave.
    for (const QString &source : {path("EMPTY.SND"), path("MISSING.SND"), QString()}) {
        const ImageSoundOutcome outcome = ConvertSoundFile(device, source, "IR000123.SIT", header, true);
        EXPECT_FALSE(outcome.playButtonVisible) << source.toStdString();
        EXPECT_FALSE(outcome.embedButtonVisible);
        EXPECT_TRUE(outcome.tempPath.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(working("IR000123.WAV")));
    }
    // The empty note is not deleted, and the missing one is not created.
    EXPECT_TRUE(QFileInfo::exists(path("EMPTY.SND")));
    EXPECT_FALSE(QFileInfo::exists(path("MISSING.SND")));
}

TEST_F(ImageSoundTest, AnAppendedWaveIsPlayableButNotEmbeddableAgain)
{
    const QByteArray wave = SoundNoteWriter::waveFile(8000, {1, 2, 3, 4});
    SitAttachmentSpec layout;
    layout.appendedWave = wave;
    const QString image = writeImage("IR000123.SIT", layout);

    // The second argument is the offset searched for a wave: at 156161 the exact appended bytes
    // come back, and because the wave already lives in the image, embedding is not offered.
    const ImageSoundOutcome outcome = OpenImageSound(device, 156161, image, "IR000123.SIT");
    EXPECT_TRUE(outcome.playButtonVisible);
    EXPECT_FALSE(outcome.embedButtonVisible);
    EXPECT_EQ(outcome.tempName, "IR000123.WAV");
    EXPECT_EQ(readAll(outcome.tempPath), wave);

    const ImageSoundOutcome misplaced = OpenImageSound(device, 156100, image, "IR000123.SIT");
    EXPECT_FALSE(misplaced.playButtonVisible);
    EXPECT_TRUE(misplaced.tempPath.isEmpty());
}

// Embedding needs the wave, not a sound output: without one only playing is withdrawn.
TEST_F(ImageSoundTest, ADeviceWithoutSoundOutputHidesPlayButStillOffersEmbedding)
{
    // The fake device now refuses to open, so the wave is still written to the working folder but
    // cannot be played.
    device.refuseOpen = true;
    writeAll(path("NOTE0001.SND"), SoundNoteWriter::buildNote(note));
    const QByteArray header = headerWithId("PYRL 3.50 ");
    const ImageSoundOutcome outcome = ConvertSoundFile(device, path("NOTE0001.SND"), "IR000123.SIT", header, true);
    EXPECT_FALSE(outcome.playButtonVisible);
    EXPECT_TRUE(outcome.embedButtonVisible);
    EXPECT_EQ(outcome.tempPath, working("IR000123.WAV"));
    EXPECT_TRUE(QFileInfo::exists(outcome.tempPath));

    const ImageSoundOutcome readOnly = ConvertSoundFile(device, path("NOTE0001.SND"), "IR000123.SIT", header, false);
    EXPECT_FALSE(readOnly.embedButtonVisible);
}
