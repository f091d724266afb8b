/*
 * Exercises the visible-light photograph window that the frame opens for a SIT image carrying a
 * JPEG attachment: its two zoom sizes, its save commands, its clipboard copies, its language
 * switch and its closing when an image opens. The fixture binds the image core again, this time
 * with a CameraAttachments object, so that opening the file loads the photograph, and gives the
 * frame the attachment controls. The members are built in declaration order: imageSound, then
 * attachmentControls, which uses it, then attachments, which uses the controls.
 */
#include "ViewerFixture.h"

#include "imaging/imagefiles/CameraAttachments.h"
#include "platform/Clipboard.h"
#include "platform/testing/FakeWaveDevice.h"
#include "platform/widgets/PictureView.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/mainwindow/frmVisible.h"

#include <QAction>
#include <QCheckBox>
#include <QImageReader>
#include <QMenu>

#include <cerrno>
#include <cstring>

class VisibleWindowTest : public ViewerFixture
{
protected:
    VisibleWindowTest()
    {
        // The palette file named here is the one the base constructor wrote into the same folder.
        UseImageCore(services, state, *frame, folder.filePath(QStringLiteral("palette.dta")), &attachments);
        frame->useAttachments(attachmentControls);
    }

    // A version-4 SIT image with a visible-light photograph, opened.
    QString openImageWithPhoto(const QString &name = QStringLiteral("IR0001.SIT"))
    {
        SitAttachmentSpec layout;
        layout.id = "PYRL 4.00 ";
        // Code 2 goes with a picture and no note, as in the attachments tests of the main window.
        layout.attachmentCode = 2;
        layout.jpeg = SitAttachmentWriter::jpegPicture(320, 240, 0x20C040);
        layout.image = gradientScene();
        const QString path = folder.filePath(name);
        EXPECT_TRUE(SitAttachmentWriter::writeFile(path, SitAttachmentWriter::buildFile(layout)));
        openAsStartFile(path);
        EXPECT_TRUE(state.image.gHasVisible);
        return path;
    }

    FakeWaveDevice imageSound;
    MainMDIAttachments attachmentControls{*frame, imageSound};
    CameraAttachments attachments{attachmentControls};
};

TEST_F(VisibleWindowTest, OneWindowShowsThePhotographAtTwoFixedSizes)
{
    openImageWithPhoto();
    frame->mnuVisible_Click();
    frmVisible *window = frame->visibleWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(state.gVisibleShown);
    EXPECT_EQ(window->windowTitle(), "Visible Image");
    // The 320 × 240 JPEG is held 640 pixels wide; zoom entry 1 is checked first and shows 640 ×
    // 480, and entry 0 halves that to 320 × 240.
    EXPECT_EQ(window->Picbuf1->Picture().ImageWidth(), 640);
    EXPECT_TRUE(window->mnuzoom[1]->isChecked());
    EXPECT_EQ(window->Picbuf1->size(), QSize(640, 480));

    window->mnuzoom_Click(0);
    EXPECT_EQ(window->Picbuf1->size(), QSize(320, 240));
    EXPECT_TRUE(window->mnuzoom[0]->isChecked());
    EXPECT_FALSE(window->mnuzoom[1]->isChecked());

    // Choosing the command a second time reuses the open window, and the window keeps the size
    // chosen in it.
    frame->mnuVisible_Click(); // chosen again: the same window
    EXPECT_EQ(frame->visibleWindow(), window);
    EXPECT_EQ(window->Picbuf1->size(), QSize(320, 240));
}

TEST_F(VisibleWindowTest, SavesThePhotographAndTheCompositeUnderTheImagesName)
{
    const QString path = openImageWithPhoto();
    frame->mnuVisible_Click();
    frmVisible *window = frame->visibleWindow();
    // chopped(4) drops ".SIT", so IR0001.SIT proposes IR0001-VIS.BMP, IR0001-VIS.JPG and
    // IR0001-COMP.BMP.
    const QString base = path.chopped(4);

    // A cancelled dialog still records the proposed name and filter, but no file is written.
    dialogs.cancelFile();
    window->mnuSaveBMP_Click();
    EXPECT_EQ(dialogs.shown().last().file.fileName, base + "-VIS.BMP");
    EXPECT_EQ(dialogs.shown().last().file.filter, "Bitmap File (*.BMP)|*.BMP");
    EXPECT_FALSE(QFile::exists(base + "-VIS.BMP"));

    dialogs.chooseFile(base + "-VIS.JPG");
    window->mnuSaveJPG_Click();
    EXPECT_EQ(QImageReader(base + "-VIS.JPG").size(), QSize(640, 480));

    dialogs.chooseFile(base + "-COMP.BMP");
    window->mnuSaveCompBMP_Click();
    EXPECT_EQ(dialogs.shown().last().file.fileName, base + "-COMP.BMP");
    const QImage composite(base + "-COMP.BMP");
    // The composite is wider than the 320-pixel thermal image alone.
    EXPECT_GT(composite.width(), 320);
    EXPECT_EQ(QImageReader(base + "-COMP.BMP").format(), "bmp");

    // The image's own file is never the target.
    const QByteArray image = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Choosing the open image's own path brings up the scripted Ok box, and the bytes on disk are
    // compared with those read before the attempt.
    dialogs.chooseFile(path);
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("open image's own file"));
    window->mnuSaveBMP_Click();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), image);

    // A picture the system refuses: what was not saved, the file and the system's reason.
    const QString gone = base + "-gone/photo.BMP";
    // The folder base-gone does not exist, so the write fails with ENOENT and the message quotes
    // the system's text for it; a pending count of 0 shows the scripted box was used.
    dialogs.chooseFile(gone);
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("The picture was not saved. Cannot write " + gone + ": "
                    + QString::fromLocal8Bit(std::strerror(ENOENT)))
        .withIcon(MsgBoxIcon::Exclamation);
    window->mnuSaveBMP_Click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
}

TEST_F(VisibleWindowTest, CopiesThePhotographAndTheCompositeToTheClipboard)
{
    openImageWithPhoto();
    frame->mnuVisible_Click();
    frmVisible *window = frame->visibleWindow();
    window->mnucopy_Click();
    EXPECT_EQ(Clipboard::image().size(), QSize(640, 480));
    // The merged copy is wider than the 640-pixel photograph on its own.
    window->mnuMerge_Click();
    EXPECT_GT(Clipboard::image().width(), 640);
    EXPECT_EQ(window->mnucopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(window->mnuMerge->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
}

TEST_F(VisibleWindowTest, TheLanguageSignalRecaptionsAndAnOpenClosesTheWindow)
{
    const QString path = openImageWithPhoto();
    frame->mnuVisible_Click();
    QPointer<frmVisible> window = frame->visibleWindow();
    // Offset 1000 selects the German entries; checking the box acts as the language signal, and
    // the handler clears it again after re-captioning.
    ProgramLanguage::SetOffset(1000);
    window->chkLang->setChecked(true);
    EXPECT_FALSE(window->chkLang->isChecked());
    EXPECT_EQ(window->windowTitle(), "Bildformate");
    EXPECT_EQ(window->mnuFile->title(), "Bild");
    EXPECT_EQ(window->mnuMerge->text(), "Wärme- und Echtbild kopieren");
    EXPECT_EQ(window->mnuzoom[0]->text(), "Zoom 1X");
    EXPECT_EQ(window->mnuSaveCompBMP->text(), "BMP");
    ProgramLanguage::SetOffset(0);

    // Opening an image, here the same one, schedules the window for deferred deletion, so posted
    // deferred deletes are flushed before the QPointer is checked.
    openAsStartFile(path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(state.gVisibleShown);
}
