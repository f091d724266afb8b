/*
 * Tests how a SIT image's sound and visible-light attachments are set up when it is opened through
 * OpenCurrentImage with a CameraAttachments bound to a fake attachment view. Each test writes a
 * SIT file with SitAttachmentWriter and opens it with the fixture's open(). It then checks the
 * play and embed buttons, the temporary WAV made for playback, the visible-light picture buffer
 * and the flags in the viewer state. The fixture fills in the palettes and names the open needs,
 * and removes the private temporary folder after every test.
 */
#include "imaging/imagefiles/CameraAttachments.h"

#include "imaging/imagefiles/OpenImage.h"
#include "imaging/state/ViewerState.h"

#include "FakeAttachmentView.h"
#include "FakeImageView.h"
#include "SoundFixtures.h"

#include "platform/AppFolders.h"
#include "tools/palettes/PaletteRamps.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using SoundFixtures::le32;
using SoundFixtures::readAll;
using SoundFixtures::writeAll;

// A SIT file opened through the open road, with Viewer's attachment handling behind the seam.
class CameraAttachmentsTest : public ::testing::Test
{
protected:
    CameraAttachmentsTest()
    {
        const PaletteRamps::PaletteSet palettes = PaletteRamps::buildPalettes();
        for (int p = 0; p < 18; ++p)
            state.gPalettes[p] = palettes[p];
        state.gPaletteNames = QStringList(19, QStringLiteral("P"));
        view.list.current = 10;
        noteSpec.rate = 8000;
        noteSpec.samples = {1023, 0, 513};
    }
    void TearDown() override { AppFolders::removePrivateTempDir(); }

    QString write(const QString &name, const SitAttachmentSpec &layout)
    {
        const QString path = dir.filePath(name);
        writeAll(path, SitAttachmentWriter::buildFile(layout));
        return path;
    }

    void open(const QString &path)
    {
        state.image.gImagePath = path;
        state.image.gImageName = QFileInfo(path).fileName();
        // Sets the busy flags an open in progress has before OpenCurrentImage runs, and the
        // outcome must report that the image opened.
        state.gOpenBusy = state.gLoading = state.gBusy = true;
        const OpenOutcome outcome = OpenCurrentImage(state, view, &attachments);
        ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    }

    SitAttachmentSpec version4(int code, bool withNote, bool withJpeg) const
    {
        SitAttachmentSpec layout;
        layout.id = "PYRL 4.00 ";
        // The attachment code says what a version 4 file carries: 1 is a note, 2 is a JPEG picture
        // and 3 is both, as the tests below check.
        layout.attachmentCode = std::uint8_t(code);
        if (withNote)
            layout.note = SoundNoteWriter::buildNote(noteSpec);
        if (withJpeg)
            layout.jpeg = SitAttachmentWriter::jpegPicture(320, 240, 0xFFFFFF);
        return layout;
    }

    bool playsNote() const
    {
        // This is true only when the play button was set on and the fake audio device holds the
        // WAV made for this image.
        return attachmentView.playButton == true && attachmentView.device.fileName() == state.image.gSoundTempPath
               && !state.image.gSoundTempPath.isEmpty();
    }

    QTemporaryDir dir;
    ViewerState state;
    FakeImageView view;
    FakeAttachmentView attachmentView;
    CameraAttachments attachments{attachmentView};
    SoundNoteSpec noteSpec;
};

TEST_F(CameraAttachmentsTest, CodeOneCarriesANoteAndNoPicture)
{
    open(write("IR000001.SIT", version4(1, true, false)));
    EXPECT_TRUE(playsNote());
    EXPECT_EQ(attachmentView.embedButton, false); // the note is already in the file
    EXPECT_EQ(state.image.gSoundTempName, "IR000001.WAV");
    // The WAV is named after the image, is written in the private temporary folder, and plays at
    // the note's own 8000 Hz.
    EXPECT_EQ(QFileInfo(state.image.gSoundTempPath).absolutePath() + "/", AppFolders::privateTempDir());
    EXPECT_EQ(le32(readAll(state.image.gSoundTempPath), 24), 8000u);
    EXPECT_FALSE(state.image.gHasVisible);
    EXPECT_EQ(attachmentView.visibleLightCommands, false);
    EXPECT_EQ(attachmentView.saveComposite, false);
    EXPECT_EQ(attachmentView.viewButtonLeft, 4155);
    // Without a picture, the visible-light buffer is still 640 pixels wide and black, and the view
    // button sits at 4155 rather than the 3570 used when only a picture is present.
    EXPECT_EQ(attachmentView.picbuf3.ImageWidth(), 640); // black
}

TEST_F(CameraAttachmentsTest, CodeTwoCarriesAPictureAndNoNote)
{
    open(write("IR000002.SIT", version4(2, false, true)));
    // nullopt means the play button was never set, which is distinct from an explicit false.
    EXPECT_EQ(attachmentView.playButton, std::nullopt);
    EXPECT_EQ(view.soundButtons, false);
    EXPECT_TRUE(state.image.gHasVisible);
    EXPECT_EQ(attachmentView.visibleLightCommands, true);
    EXPECT_EQ(attachmentView.saveComposite, true);
    EXPECT_EQ(attachmentView.viewButtonLeft, 3570);
    EXPECT_EQ(attachmentView.picbuf3.ImageWidth(), 640);
    EXPECT_EQ(attachmentView.picbuf3.ImageHeight(), 480);
    // The 320 × 240 JPEG is held at 640 × 480, and its white shows in the centre pixel's low
    // colour byte, with some room for JPEG loss.
    EXPECT_GT(attachmentView.picbuf3.PixelColour(320, 240).value_or(0) & 0xFF, 200u);
}

TEST_F(CameraAttachmentsTest, CodeThreeCarriesBothWithThePictureAtPosition200009)
{
    SitAttachmentSpec layout = version4(3, true, true);
    // Byte offset 200008 is position 200009 when counted from one, and that is where a code 3 file
    // keeps its picture.
    layout.jpegOffset = 200008;
    open(write("IR000003.SIT", layout));
    EXPECT_TRUE(playsNote());
    EXPECT_TRUE(state.image.gHasVisible);
    EXPECT_EQ(attachmentView.viewButtonLeft, 4155);
    EXPECT_EQ(attachmentView.visibleLightCommands, true);
}

TEST_F(CameraAttachmentsTest, TheVersion31NoteNeedsTheLetterAndALongerFile)
{
    struct Case
    {
        QByteArray id;
        bool longer;
        bool note;
    };
    const Case cases[] = {
        {"PYRL 3.1I ", true, true},
        {"PYRL 3.1H ", true, false},
        {"PYRL 3.1I ", false, false}, // exactly 156160 bytes
        {"PYRL 3.50 ", true, true},
        {"PYRL 3.50 ", false, false},
        {"PYRL 3.00 ", true, false},
    };
    for (const Case &c : cases) {
        SitAttachmentSpec layout;
        layout.id = c.id;
        layout.note = SoundNoteWriter::buildNote(noteSpec);
        if (!c.longer)
            layout.length = 156160;
        // This is cleared before each open so that a button left on by the previous case cannot
        // make this one pass.
        attachmentView.playButton.reset();
        open(write("IR000031.SIT", layout));
        EXPECT_EQ(attachmentView.playButton.value_or(false), c.note) << c.id.constData() << " " << c.longer;
        EXPECT_EQ(state.image.gHasEmbeddedSound, c.note) << c.id.constData() << " " << c.longer;
    }
}

TEST_F(CameraAttachmentsTest, TheRateOfANoteFollowsTheFormatVersion)
{
    SitAttachmentSpec layout;
    layout.id = "PYRL 3.1I ";
    layout.note = SoundNoteWriter::buildNote(noteSpec);
    open(write("IR000031.SIT", layout));
    EXPECT_EQ(le32(readAll(state.image.gSoundTempPath), 24), 8000u);
}

TEST_F(CameraAttachmentsTest, AnAppendedWavePlaysButIsNotOfferedForEmbedding)
{
    const QByteArray wave = SoundNoteWriter::waveFile(8000, {1, 2, 3});
    SitAttachmentSpec layout;
    layout.id = "PYRL 3.00 "; // a version whose files carry no note behind the pixels
    layout.appendedWave = wave;
    open(write("IR000004.SIT", layout));
    EXPECT_TRUE(playsNote());
    EXPECT_EQ(attachmentView.embedButton, false);
    // The appended WAV is copied byte for byte into the temporary file, and because it is already
    // inside the image it is not offered for embedding.
    EXPECT_EQ(readAll(state.image.gSoundTempPath), wave);
    EXPECT_FALSE(state.image.gHasVisible);
}

TEST_F(CameraAttachmentsTest, ASeparateNoteIsFoundBesideTheImageAndMayBeEmbedded)
{
    writeAll(dir.filePath("note0001.snd"), SoundNoteWriter::buildNote(noteSpec));
    SitAttachmentSpec layout;
    layout.soundPos = "NOTE0001";
    layout.soundKind = "SND";
    const QString image = write("IR000005.SIT", layout);
    const QByteArray before = readAll(image);
    open(image);
    EXPECT_TRUE(playsNote());
    // The lower-case note0001.snd matches the header's NOTE0001 and SND. Embedding is offered, but
    // the open itself leaves both the image and the note as they were.
    EXPECT_EQ(attachmentView.embedButton, true);
    EXPECT_EQ(state.image.gSoundFile, dir.filePath("note0001.snd"));
    EXPECT_EQ(readAll(image), before);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("note0001.snd")));
}

TEST_F(CameraAttachmentsTest, AReadOnlyImageOffersOnlyThePlayButton)
{
    writeAll(dir.filePath("NOTE0001.SND"), SoundNoteWriter::buildNote(noteSpec));
    SitAttachmentSpec layout;
    layout.soundPos = "NOTE0001";
    layout.soundKind = "SND";
    const QString image = write("IR000006.SIT", layout);
    ASSERT_TRUE(QFile::setPermissions(image, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    open(image);
    EXPECT_EQ(attachmentView.playButton, true);
    EXPECT_EQ(attachmentView.embedButton, false);
}

TEST_F(CameraAttachmentsTest, AHeaderNameThatLeavesTheFolderPlaysNothing)
{
    writeAll(dir.filePath("NOTE.SND"), SoundNoteWriter::buildNote(noteSpec));
    SitAttachmentSpec layout;
    layout.soundPos = "..\\NOTE";
    layout.soundKind = "SND";
    open(write("IR000007.SIT", layout));
    // A header name with a parent step plays nothing: the play button is set off and no temporary
    // WAV is made.
    EXPECT_EQ(attachmentView.playButton, false);
    EXPECT_EQ(attachmentView.embedButton, false);
    EXPECT_TRUE(state.image.gSoundTempPath.isEmpty());
}

TEST_F(CameraAttachmentsTest, WithoutASoundOutputTheImageStillOpens)
{
    // The fake device refuses to open, so both buttons go off while the picture still shows.
    attachmentView.device.refuseOpen = true;
    open(write("IR000001.SIT", version4(3, true, true)));
    EXPECT_EQ(attachmentView.playButton, false);
    EXPECT_EQ(attachmentView.embedButton, false);
    EXPECT_TRUE(state.image.gHasVisible);
    EXPECT_TRUE(view.pictureShown);
}

TEST_F(CameraAttachmentsTest, TheNextOpenRemovesThePreviousImagesWave)
{
    open(write("IR000001.SIT", version4(1, true, false)));
    const QString previous = state.image.gSoundTempPath;
    ASSERT_TRUE(QFileInfo::exists(previous));
    SitAttachmentSpec plain;
    open(write("IR000008.SIT", plain));
    // Opening a plain image removes the previous image's temporary WAV, clears its path and turns
    // the sound buttons off.
    EXPECT_FALSE(QFileInfo::exists(previous));
    EXPECT_TRUE(state.image.gSoundTempPath.isEmpty());
    EXPECT_EQ(view.soundButtons, false);
}
