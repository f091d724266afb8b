/*
 * Checks which frame buttons and menu items appear once a SIT file's sound note and visible-light
 * picture are loaded, and where the picture button lands. openAttachments writes a version-4 file
 * and reads it with SitFileReader, then copies the header fields into state.image. Only after that
 * does it pass the result to LoadImageSound and LoadEmbeddedVisual, which act through
 * MainMDIAttachments. Each test shows the frame first, because a child of a hidden window never
 * reports itself visible. Attachment code 3 carries both parts, 2 the picture alone and 1 the note
 * alone.
 */
#include "viewer/mainwindow/MainMDIAttachments.h"

#include "ViewerWindowsFixture.h"

#include "imaging/imagefiles/AttachedVisual.h"
#include "imaging/imagefiles/ImageSound.h"
#include "imaging/imagefiles/SitFileReader.h"

#include "platform/AppFolders.h"
#include "platform/testing/FakeWaveDevice.h"
#include "platform/widgets/ThreeDButton.h"
#include "viewer/view/Twips.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

class MainMDIAttachmentsTest : public ViewerWindowsFixture
{
protected:
    // Clears the application's private temporary folder after each test.
    void TearDown() override { AppFolders::removePrivateTempDir(); }

    // A SIT file read as the open road reads it, its sound and picture handed to the windows.
    void openAttachments(const SitAttachmentSpec &layout)
    {
        const QString path = folder.filePath("IR000001.SIT");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SitAttachmentWriter::buildFile(layout));
        file.close();

        const SitReadResult read = SitFileReader::readFile(path);
        ASSERT_TRUE(read.ok);
        CurrentImage &image = state.image;
        image.gImagePath = path;
        image.gImageName = QFileInfo(path).fileName();
        image.gSitHeader = read.image.header;
        image.gFormatVersion = read.image.formatVersion;
        // Sound can be embedded only into a file that is writable and has no sound yet; this is
        // why the embed button is expected hidden when the note is present.
        image.gCanEmbedSound = !read.image.readOnly && !read.image.hasEmbeddedSound;
        LoadImageSound(state, attachments, read.image);
        LoadEmbeddedVisual(state, attachments, read.image, read.image.visiblePosition);
    }

    static SitAttachmentSpec noteAndPicture()
    {
        SoundNoteSpec note;
        note.samples = {1023, 0, 513};
        SitAttachmentSpec layout;
        layout.id = "PYRL 4.00 ";
        layout.attachmentCode = 3;
        layout.note = SoundNoteWriter::buildNote(note);
        layout.jpeg = SitAttachmentWriter::jpegPicture(320, 240);
        return layout;
    }

    QTemporaryDir folder;
    FakeWaveDevice viewSound; // ViewPict.MMControl1
    MainMDIAttachments attachments{*frame, viewSound};
};

TEST_F(MainMDIAttachmentsTest, ANoteAndAPictureShowThePlayButtonAndTheVisibleLightCommands)
{
    showFrame();
    openAttachments(noteAndPicture());

    EXPECT_TRUE(frame->btnPlaysound->isVisible());
    EXPECT_FALSE(frame->btnEmbedSound->isVisible()); // the note is in the file already
    EXPECT_TRUE(frame->btnViewVis->isVisible());
    // When the play button is shown, the picture button sits at 4155 twips; without it, the
    // picture button moves to 3570, 585 twips further left.
    EXPECT_EQ(Twips::fromPixels(frame->btnViewVis->x()), 4155);
    EXPECT_TRUE(frame->mnuView->menuAction()->isVisible());
    EXPECT_TRUE(frame->mnuCopyVis->isVisible());
    EXPECT_TRUE(frame->mnuMerge->isVisible());
    EXPECT_TRUE(frame->mnuSaveComposite->menuAction()->isEnabled());
    // The 320 × 240 JPEG is loaded into Picbuf3 at twice each side, 640 × 480.
    EXPECT_EQ(attachments.Picbuf3.ImageWidth(), 640);
    EXPECT_EQ(attachments.Picbuf3.ImageHeight(), 480);
    // The view's wave device is pointed at the temporary file that holds the note.
    EXPECT_EQ(viewSound.fileName(), state.image.gSoundTempPath);
}

TEST_F(MainMDIAttachmentsTest, APictureAloneStandsItsButtonWhereThePlayButtonWouldBe)
{
    showFrame();
    SitAttachmentSpec layout = noteAndPicture();
    layout.attachmentCode = 2;
    // The code and the content are changed together, so the file's flag agrees with what it holds.
    layout.note.clear();
    openAttachments(layout);

    EXPECT_FALSE(frame->btnPlaysound->isVisible());
    EXPECT_TRUE(frame->btnViewVis->isVisible());
    EXPECT_EQ(Twips::fromPixels(frame->btnViewVis->x()), 3570);
}

TEST_F(MainMDIAttachmentsTest, ANoteAloneHidesTheVisibleLightCommands)
{
    showFrame();
    SitAttachmentSpec layout = noteAndPicture();
    layout.attachmentCode = 1;
    layout.jpeg.clear();
    openAttachments(layout);

    EXPECT_TRUE(frame->btnPlaysound->isVisible());
    EXPECT_FALSE(frame->btnViewVis->isVisible());
    EXPECT_FALSE(frame->mnuView->menuAction()->isVisible());
    // With no picture, the View menu is hidden and the composite save submenu is disabled.
    EXPECT_FALSE(frame->mnuSaveComposite->menuAction()->isEnabled());
}
