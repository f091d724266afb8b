/*
 * Tests the view's zoom slider and the mouse and key shortcuts that step it, on the gradient scene
 * that SetUp opens at step 2. A click is sent as a MouseUp on Picbuf1 at the twips position that
 * twipsOverPixel finds, 15 twips to a screen pixel. The left button steps in and the right button
 * steps out, and neither passes the ends 1 and 15. Setting the slider works out the picture's
 * size, its scroll bars and its pan from the zoom point in state.gZoomX and gZoomY, where -1 means
 * the picture's middle.
 */
#include "ViewerFixture.h"

#include "common/LangStrings.h"
#include "platform/widgets/ThreeDPanel.h"
#include "platform/widgets/ZoomSlider.h"
#include "tools/imagewriters/BitmapWriter.h"
#include "viewer/view/Twips.h"

#include <QLineEdit>
#include <QScrollBar>

class ZoomTest : public ViewerFixture
{
protected:
    void SetUp() override { openAsStartFile(writeSit(QStringLiteral("wall.sit"))); }

    // By default the click lands on image pixel (100, 100); button codes are PictureView's
    // constants.
    void click(int button, int x = 100, int y = 100)
    {
        const QPointF at = twipsOverPixel(x, y);
        emit view->Picbuf1->MouseUp(button, 0, at.x(), at.y());
    }

    void key(int code) { QTest::keyClick(view->Picbuf1, Qt::Key(code)); }

    int zoom() const { return view->ZoomAdj->Value(); }
};

TEST_F(ZoomTest, ClicksStopAtTheEnds)
{
    // 15 is the top step: a further left click leaves the slider, the picture and the caption at
    // 15, and at step 1 the right and middle buttons leave it at 1.
    view->ZoomAdj->setValue(15);
    click(PictureView::LeftButton);
    EXPECT_EQ(zoom(), 15);
    EXPECT_EQ(view->Picbuf1->ZoomIn(), 15);
    EXPECT_EQ(view->SSPanel26->caption(), "Zoom: 15");
    view->ZoomAdj->setValue(1);
    click(PictureView::RightButton);
    EXPECT_EQ(zoom(), 1);
    click(PictureView::MiddleButton);
    EXPECT_EQ(zoom(), 1);
    click(PictureView::LeftButton);
    EXPECT_EQ(zoom(), 2);
}

TEST_F(ZoomTest, FirstClickZoomsAroundTheMiddleLaterOnesAroundThePixel)
{
    // With no zoom point yet, the first click ignores pixel (30, 40) and centres on the middle of
    // the 320 × 240 image, 160 and 120, stepping from 2 to 3.
    click(PictureView::LeftButton, 30, 40);
    EXPECT_EQ(state.gZoomX, 160);
    EXPECT_EQ(state.gZoomY, 120);
    EXPECT_EQ(zoom(), 3);
    // The pixel under screen point (20, 30) is read at step 3, before the next click changes the
    // zoom, and is where that click centres.
    const int column = view->Picbuf1->ScreenToImageX(20) + 1;
    const int row = view->Picbuf1->ScreenToImageY(30) + 1;
    // 20 × 15 and 30 × 15 turn screen pixels into the twips that MouseUp takes.
    emit view->Picbuf1->MouseUp(PictureView::RightButton, 0, 20 * 15, 30 * 15);
    EXPECT_EQ(state.gZoomX, column);
    EXPECT_EQ(state.gZoomY, row);
    EXPECT_EQ(zoom(), 2);
}

TEST_F(ZoomTest, KeysStepTheSliderWithinItsRange)
{
    // PageUp and PageDown step by the large change of 4: 13 + 4 is clamped to 15 and 3 − 4 to 1.
    // Minus, plus and equal step by one, so the sequence runs 15 → 14 → 15 → 15.
    view->ZoomAdj->setLargeChange(4);
    view->ZoomAdj->setValue(13);
    key(Qt::Key_PageUp);
    EXPECT_EQ(zoom(), 15);
    key(Qt::Key_Minus);
    EXPECT_EQ(zoom(), 14);
    key(Qt::Key_Plus);
    key(Qt::Key_Equal);
    EXPECT_EQ(zoom(), 15);
    view->ZoomAdj->setValue(3);
    key(Qt::Key_PageDown);
    EXPECT_EQ(zoom(), 1);
    EXPECT_EQ(view->Picbuf1->ZoomIn(), 1);
}

TEST_F(ZoomTest, MinusInARangeBoxTypesTheSignAndLeavesTheZoom)
{
    view->Text1->clear();
    view->Text1_GotFocus();
    // Field 4 marks Text1 as the focused range box, so the minus key types a sign there, and
    // PageUp in the box leaves the zoom at step 2.
    ASSERT_EQ(state.gActiveField, 4);
    QTest::keyClick(view->Text1, Qt::Key_Minus, Qt::NoModifier);
    QTest::keyClick(view->Text1, Qt::Key_PageUp);
    EXPECT_EQ(view->Text1->text(), "-");
    EXPECT_EQ(zoom(), 2);
}

TEST_F(ZoomTest, ZoomedPictureStaysInsideThePictureAreaAndPansWithinItsRange)
{
    view->ZoomAdj->setValue(6);
    EXPECT_EQ(view->Picbuf1->ZoomIn(), 6);
    EXPECT_FALSE(view->Picbuf1->ZoomMode());
    // At step 6 the picture is not in fit mode: it stays within the viewport, starts 45 twips in
    // and has both scroll bars.
    EXPECT_LE(Twips::fromPixels(view->Picbuf1->width()), state.gViewportWidth);
    EXPECT_LE(Twips::fromPixels(view->Picbuf1->height()), state.gViewportHeight);
    EXPECT_EQ(view->Picbuf1->x(), Twips::toPixels(45));
    EXPECT_EQ(view->Picbuf1->ScrollBarMode(), PictureView::BothScrollBars);

    // A zoom point at the far corner pans to the end of the range, not beyond it.
    state.gZoomX = 320;
    state.gZoomY = 240;
    // With the zoom point at the far corner, 320 and 240, both scroll bars stop at their maximum,
    // and the last shown column falls between 300 and 320, still inside the image.
    view->ZoomAdj->setValue(7);
    EXPECT_EQ(view->HScroll1->value(), view->HScroll1->maximum());
    EXPECT_EQ(view->VScroll1->value(), view->VScroll1->maximum());
    EXPECT_GT(view->HScroll1->maximum(), 0);
    const int lastColumn = view->Picbuf1->ScreenToImageX(view->Picbuf1->width() - 1);
    EXPECT_LE(lastColumn, 320);
    EXPECT_GE(lastColumn, 300);
}

TEST_F(ZoomTest, UnsetZoomPointMeansThePictureMiddle)
{
    // A zoom point of -1 is replaced by the middle, 160 and 120, and both scroll bars land half
    // way, within one step.
    state.gZoomX = -1;
    state.gZoomY = -1;
    view->ZoomAdj->setValue(5);
    EXPECT_EQ(state.gZoomX, 160);
    EXPECT_EQ(state.gZoomY, 120);
    EXPECT_NEAR(view->HScroll1->value(), view->HScroll1->maximum() / 2.0, 1);
    EXPECT_NEAR(view->VScroll1->value(), view->VScroll1->maximum() / 2.0, 1);
}

TEST_F(ZoomTest, LowestStepShowsTheWholePictureCentred)
{
    // Step 1 shows the whole 320 × 240 image at its own size in fit mode, with no scroll bars.
    view->ZoomAdj->setValue(1);
    EXPECT_TRUE(view->Picbuf1->ZoomMode());
    EXPECT_EQ(view->Picbuf1->ScrollBarMode(), PictureView::NoScrollBars);
    EXPECT_EQ(view->Picbuf1->size(), QSize(320, 240));
    EXPECT_EQ(view->SSPanel26->caption(), "Zoom: 1");
}

TEST_F(ZoomTest, NoImageOnlyMovesTheSlider)
{
    // An image width of 0 means no image: the slider moves to 9, but the picture and the caption
    // stay at step 2.
    state.image.gImageWidth = 0;
    view->ZoomAdj->setValue(9);
    EXPECT_EQ(view->Picbuf1->ZoomIn(), 2);
    EXPECT_EQ(view->SSPanel26->caption(), "Zoom: 2");
}

// A picture that fits the area, opened after one that filled it, is shown whole and centred
// at the step the open chose, without scroll bars.
TEST_F(ZoomTest, SmallPictureOpenedAfterALargeOneIsCentred)
{
    // Step 2 doubles each side, as the 40 × 30 bitmap's 80 × 60 shows below, so the 320 × 240
    // scene is larger than the area.
    ASSERT_FALSE(view->Picbuf1->ZoomMode()); // the scene at step 2 fills the area
    BitmapFileSpec small;
    small.width = 40;
    small.height = 30;
    const QString path = folder.filePath(QStringLiteral("small.bmp"));
    ASSERT_TRUE(BitmapWriter::writeFile(path, small));
    openAsStartFile(path);

    ASSERT_EQ(zoom(), 2);
    EXPECT_TRUE(view->Picbuf1->ZoomMode());
    EXPECT_EQ(view->Picbuf1->ScrollBarMode(), PictureView::NoScrollBars);
    // 40 × 30 doubled is 80 × 60. The area is the rectangle left of VScroll1 and above HScroll1,
    // and the picture's centre must lie within 2 pixels of that rectangle's centre.
    EXPECT_EQ(view->Picbuf1->size(), QSize(80, 60));
    const QRect area(0, 0, view->VScroll1->x(), view->HScroll1->y());
    EXPECT_NEAR(view->Picbuf1->geometry().center().x(), area.center().x(), 2);
    EXPECT_NEAR(view->Picbuf1->geometry().center().y(), area.center().y(), 2);
    EXPECT_TRUE(view->Picbuf1->isVisible());

    // And the large one again fills the area with its scroll bars.
    openAsStartFile(folder.filePath(QStringLiteral("wall.sit")));
    // Reopening wall.sit leaves fit mode and puts the picture back at 45 twips from both edges,
    // with both scroll bars.
    EXPECT_FALSE(view->Picbuf1->ZoomMode());
    EXPECT_EQ(view->Picbuf1->ScrollBarMode(), PictureView::BothScrollBars);
    EXPECT_EQ(view->Picbuf1->pos(), QPoint(Twips::toPixels(45), Twips::toPixels(45)));
    EXPECT_EQ(state.gZoomX, -1); // fitting is no zoom: the first click still zooms around the middle
}

TEST_F(ZoomTest, StepStaysShownThroughALanguageSwitch)
{
    view->ZoomAdj->setValue(5);
    // The caption is rebuilt under offsets 1000, 2000 and then 0, and each time it must still show
    // step 5.
    for (const int offset : {1000, 2000, 0}) {
        ProgramLanguage::SetOffset(offset);
        view->SetWindowLanguage();
        EXPECT_EQ(view->SSPanel26->caption(), "Zoom: 5") << "language offset " << offset;
    }
}
