/*
 * Tests the copy commands of the frame's menu against the system clipboard. Most tests open the
 * attached SIT image from the fixture, trigger a command and compare the clipboard with the
 * picture buffer that command reads. Before a command runs, the clipboard holds a marker picture,
 * so a command that copies nothing shows as an unchanged clipboard. The commands with no image
 * open, the dependence on the view window, the visible-light copy and the palette-bar and
 * composite copies are each covered.
 */
#include "AttachedImageFixture.h"

#include "platform/Clipboard.h"

#include <QAction>
#include <QLabel>

class ClipboardCopyTest : public AttachedImageFixture
{
protected:
    // A picture no command makes, so that an untouched clipboard shows.
    static QImage marker()
    {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(1, 2, 3));
        return picture;
    }

    // The welcome panel's picture, converted to RGB32 so it compares with the clipboard pixel for
    // pixel.
    QImage welcome() const { return view->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    // The clipboard's picture in the same format as the pictures it is compared with.
    static QImage copied() { return Clipboard::image().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(ClipboardCopyTest, WithNoImageTheFirstThreeCopyTheWelcomePictureAndTheVisibleOnesNothing)
{
    showFrame();
    ASSERT_FALSE(welcome().isNull());
    // With no image open, each of the three copy commands falls back to the welcome picture; each
    // starts from a fresh marker so one command's copy cannot pass for the next one's.
    for (QAction *command : {frame->mnucopyclip, frame->mnucopyclip2, frame->mnucopyclip3}) {
        Clipboard::setImage(marker());
        command->trigger();
        EXPECT_EQ(copied(), welcome()) << command->objectName().toStdString();
    }
    // The visible-light copy and the merge have nothing to copy without an image, so the marker
    // must stay.
    for (QAction *command : {frame->mnuCopyVis, frame->mnuMerge}) {
        Clipboard::setImage(marker());
        command->trigger();
        EXPECT_EQ(copied(), marker()) << command->objectName().toStdString();
    }
}

TEST_F(ClipboardCopyTest, CopyImagePutsThePictureAsShownAndNeedsTheViewWindow)
{
    openAsStartFile(writeAttachedSit(QStringLiteral("wall.sit")));
    frame->mnucopyclip->trigger();
    // The copy leaves the view window as the active child.
    EXPECT_EQ(state.gActiveChild, "VIEWPICT");
    const QImage shown = view->Picbuf1->Picture().PictureObject().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(320, 240));
    EXPECT_EQ(copied(), shown);

    // With the view hidden there is no active child, and Copy Image leaves the clipboard as it
    // was.
    view->hide(); // no active child window
    Clipboard::setImage(marker());
    frame->mnucopyclip->trigger();
    EXPECT_TRUE(state.gActiveChild.isEmpty());
    EXPECT_EQ(copied(), marker());
    view->show();

    // A hidden picture buffer makes the copy fall back to the welcome picture.
    view->Picbuf1->hide(); // the fixed picture stands in for a hidden picture
    frame->mnucopyclip->trigger();
    EXPECT_EQ(copied(), welcome());
}

TEST_F(ClipboardCopyTest, CopyVisualImageCopiesTheWholeVisibleLightPictureAtItsOwnSize)
{
    openAsStartFile(writeAttachedSit(QStringLiteral("wall.sit"), 160, 120));
    ASSERT_TRUE(frame->mnuCopyVis->isVisible());
    // The visible-light picture lives in the attachment controls' buffer, not in the view's.
    const PictureBuffer &visible = attachmentControls.Picbuf3;
    frame->mnuCopyVis->trigger();
    const QImage picture = copied();
    ASSERT_EQ(picture.size(), QSize(visible.ImageWidth(), visible.ImageHeight()));
    EXPECT_EQ(picture, visible.PictureObject().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ClipboardCopyTest, ThePaletteBarCopiesPutTheBuiltPictures)
{
    openAsStartFile(writeAttachedSit(QStringLiteral("wall.sit")));
    frame->mnucopyclip2->trigger();
    const QImage strip = view->PicBuf6->PictureObject().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(strip.isNull());
    // The palette bar with its values is narrower than the 320-pixel thermal picture.
    EXPECT_LT(strip.width(), 320); // the bar with its values, without the picture
    EXPECT_EQ(copied(), strip);

    frame->mnucopyclip3->trigger();
    const QImage withBar = view->Picbuf3->PictureObject().convertToFormat(QImage::Format_RGB32);
    // The picture with its bar is wider than the thermal picture alone.
    EXPECT_GT(withBar.width(), 320);
    EXPECT_EQ(copied(), withBar);

    frame->mnuMerge->trigger();
    const QImage composite = view->Picbuf3->PictureObject().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(composite.width(), withBar.width());
    EXPECT_EQ(copied(), composite);
    // A point 20 pixels in from the right edge, on the middle row, lies in the visible-light
    // picture of the composite.
    const QRgb photo = copied().pixel(composite.width() - 20, composite.height() / 2);
    EXPECT_NEAR(qBlue(photo), 0xC0, 8); // the visible-light picture's colour on the right
    EXPECT_NEAR(qRed(photo), 0x30, 8);
}
