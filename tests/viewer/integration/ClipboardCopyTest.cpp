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

    QImage welcome() const { return view->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    static QImage copied() { return Clipboard::image().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(ClipboardCopyTest, WithNoImageTheFirstThreeCopyTheWelcomePictureAndTheVisibleOnesNothing)
{
    showFrame();
    ASSERT_FALSE(welcome().isNull());
    for (QAction *command : {frame->mnucopyclip, frame->mnucopyclip2, frame->mnucopyclip3}) {
        Clipboard::setImage(marker());
        command->trigger();
        EXPECT_EQ(copied(), welcome()) << command->objectName().toStdString();
    }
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
    EXPECT_EQ(state.gActiveChild, "VIEWPICT");
    const QImage shown = view->Picbuf1->Picture().PictureObject().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(320, 240));
    EXPECT_EQ(copied(), shown);

    view->hide(); // no active child window
    Clipboard::setImage(marker());
    frame->mnucopyclip->trigger();
    EXPECT_TRUE(state.gActiveChild.isEmpty());
    EXPECT_EQ(copied(), marker());
    view->show();

    view->Picbuf1->hide(); // the fixed picture stands in for a hidden picture
    frame->mnucopyclip->trigger();
    EXPECT_EQ(copied(), welcome());
}

TEST_F(ClipboardCopyTest, CopyVisualImageCopiesTheWholeVisibleLightPictureAtItsOwnSize)
{
    openAsStartFile(writeAttachedSit(QStringLiteral("wall.sit"), 160, 120));
    ASSERT_TRUE(frame->mnuCopyVis->isVisible());
    const PictureBuffer &visible = attachmentControls.Picbuf3;
    frame->mnuCopyVis->trigger();
    const QImage picture = copied();
    ASSERT_EQ(picture.size(), QSize(visible.ImageWidth(), visible.ImageHeight()));
    EXPECT_EQ(picture, visible.PictureObject().convertToFormat(QImage::Format_RGB32));
}
