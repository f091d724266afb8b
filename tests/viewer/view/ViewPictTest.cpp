/*
 * Tests of the picture view inside the viewer's frame, built on the shared windows fixture. SetUp
 * shows the frame and takes its view; each test then sets fields of the shared state, drives the
 * view through its handlers (Form_Activate, Form_Resize, close, the language check box) and checks
 * widgets, state and the frame's panels. Positions are compared in twips, converted from widget
 * pixels with Twips. Most layout checks allow 15 twips of slack, and 30 where an edge is counted
 * twice.
 */
#include "ViewerWindowsFixture.h"

#include "platform/widgets/PictureView.h"
#include "platform/widgets/RangeSlider.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewPict.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

namespace {

// Edges of a widget in its parent, in twips. The right and bottom edges are x + width and y +
// height, the first pixel past the widget, so two touching widgets share an edge value.
int twipsLeft(const QWidget *w) { return Twips::fromPixels(w->x()); }
int twipsTop(const QWidget *w) { return Twips::fromPixels(w->y()); }
int twipsRight(const QWidget *w) { return Twips::fromPixels(w->x() + w->width()); }
int twipsBottom(const QWidget *w) { return Twips::fromPixels(w->y() + w->height()); }

} // namespace

// Every test starts with the frame already shown; `view` is the picture view the frame holds,
// borrowed from it and never deleted here.
class ViewPictTest : public ViewerWindowsFixture
{
protected:
    void SetUp() override
    {
        showFrame();
        view = frame->viewPict();
    }

    ViewPict *view = nullptr;
};

// A pointer position of -1 on both axes means no last position yet. The vertical bar has its
// highest palette index at the top and 0 at the bottom. On the horizontal bar the index equals the
// column (200 at x = 200) on any row, so it rises from left to right.
TEST_F(ViewPictTest, LoadWritesTheColourBarsAndResetsThePointer)
{
    EXPECT_EQ(state.gLastPointerX, -1);
    EXPECT_EQ(state.gLastPointerY, -1);
    EXPECT_EQ(state.gZoom, 2);
    EXPECT_EQ(state.gActiveField, 3);
    EXPECT_FALSE(state.gBusy);
    EXPECT_FALSE(state.gLoading);
    EXPECT_GE(state.gColorCount, 256.0f);
    const QImage &vertical = view->verticalBar();
    ASSERT_EQ(vertical.size(), QSize(30, 256));
    EXPECT_EQ(vertical.pixelIndex(0, 0), 255);
    EXPECT_EQ(vertical.pixelIndex(29, 255), 0);
    const QImage &horizontal = view->horizontalBar();
    ASSERT_EQ(horizontal.size(), QSize(256, 25));
    EXPECT_EQ(horizontal.pixelIndex(0, 24), 0);
    EXPECT_EQ(horizontal.pixelIndex(200, 3), 200);
}

// The frame grows and then shrinks, so the layout must follow in both directions. processEvents
// lets each resize reach the view before anything is measured.
TEST_F(ViewPictTest, LayoutFollowsEveryResize)
{
    for (const QSize size : {QSize(900, 700), QSize(1200, 800), QSize(700, 600)}) {
        frame->resize(size);
        QCoreApplication::processEvents();
        const int scaleWidth = Twips::fromPixels(view->width());
        const int scaleHeight = Twips::fromPixels(view->height());
        // right-hand panel: 45 twips from the right and the top, 90 shorter than the window
        EXPECT_NEAR(twipsRight(view->SSPanel8), scaleWidth - 45, 15) << size.width();
        EXPECT_EQ(twipsTop(view->SSPanel8), 45);
        EXPECT_NEAR(Twips::fromPixels(view->SSPanel8->height()), scaleHeight - 90, 15);
        // bottom bar: from 45 to the right-hand panel, bottom level with it
        EXPECT_EQ(twipsLeft(view->SSPanel1), 45);
        EXPECT_NEAR(twipsRight(view->SSPanel1), twipsLeft(view->SSPanel8), 15);
        EXPECT_NEAR(twipsBottom(view->SSPanel1), twipsBottom(view->SSPanel8), 15);
        // range panel centred in the right-hand panel
        EXPECT_NEAR(twipsTop(view->SSPanel13), (view->SSPanel8->height() - view->SSPanel13->height()) * 15 / 2, 15);
        // welcome panel centred
        EXPECT_NEAR(twipsLeft(view->SSPanel9) * 2 + Twips::fromPixels(view->SSPanel9->width()), scaleWidth, 30);
        EXPECT_NEAR(twipsTop(view->SSPanel9) * 2 + Twips::fromPixels(view->SSPanel9->height()), scaleHeight, 30);
        // viewport up to the panels, less 90 twips
        EXPECT_EQ(view->VScroll1->x(), view->SSPanel8->x());
        EXPECT_EQ(view->HScroll1->y(), view->SSPanel1->y());
        // The viewport ends 90 twips short of the panels. For example, a right-hand panel whose
        // left edge is at 9000 twips gives a viewport width of 8910.
        EXPECT_EQ(state.gViewportWidth, twipsLeft(view->SSPanel8) - 90);
        EXPECT_EQ(state.gViewportHeight, twipsTop(view->SSPanel1) - 90);
        // no image: welcome panel shown, picture hidden
        EXPECT_TRUE(view->SSPanel9->isVisible());
        EXPECT_FALSE(view->Picbuf1->isVisible());
    }
}

// Setting the image path alone changes nothing on screen; a resize of 20 pixels makes the layout
// run again, and that pass shows the picture.
TEST_F(ViewPictTest, WithAnImageOpenThePictureShowsAndTheWelcomePanelHides)
{
    state.image.gImagePath = "/data/a.sit";
    frame->resize(frame->width() + 20, frame->height());
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->SSPanel9->isVisible());
    EXPECT_TRUE(view->Picbuf1->isVisible());
}

// The picture, the range boxes and the two handles of the range slider are each heard by a
// name of their own, in every language.
TEST_F(ViewPictTest, ScreenReadersTellThePictureTheRangeBoxesAndTheHandlesApart)
{
    // Each language offset is checked in turn, and ticking chkLang recaptions the view. The set of
    // names being as large as the list means no two of the five names are alike.
    for (const qint16 offset : {0, 1000, 2000}) {
        ProgramLanguage::SetOffset(offset);
        view->chkLang->setChecked(true);
        QStringList names;
        for (QWidget *control : {static_cast<QWidget *>(view->Picbuf1), static_cast<QWidget *>(view->txtRangeVMin),
                                 static_cast<QWidget *>(view->txtRangeVMax)})
            names << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(view->RangeV);
        ASSERT_EQ(slider->childCount(), 2);
        for (int handle = 0; handle < slider->childCount(); ++handle)
            names << slider->child(handle)->text(QAccessible::Name);
        for (const QString &name : names)
            EXPECT_FALSE(name.trimmed().isEmpty()) << names.join(" | ").toStdString();
        EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), names.size()) << names.join(" | ").toStdString();
    }
    // The offset is global, so it is put back for the tests that follow.
    ProgramLanguage::SetOffset(0);
}

// With the extra tool button shown and the frame at its minimum width, the unit group must still
// start at least 45 twips past the button's right edge.
TEST_F(ViewPictTest, LayoutKeepsTheUnitGroupRightOfTheLastShownToolButton)
{
    frame->btnEmbedSound->show();
    frame->resize(Twips::toPixels(MainMDI::minimumWidthTwips), frame->height());
    view->Form_Resize();
    EXPECT_GE(twipsLeft(frame->SSPanel5), twipsRight(frame->btnEmbedSound) + 45);
}

TEST_F(ViewPictTest, LanguageSignalRecaptionsTheView)
{
    EXPECT_EQ(view->Label3->text(), "Min Temp");
    ProgramLanguage::SetOffset(1000);
    view->chkLang->setChecked(true);
    // The box unticks itself once the view is recaptioned, so it can be ticked again for the next
    // change of language.
    EXPECT_FALSE(view->chkLang->isChecked());
    EXPECT_EQ(view->Label3->text(), GetLangString(192, "Min Temp"));
    EXPECT_NE(view->Label3->text(), "Min Temp");
    EXPECT_EQ(view->Command1->caption(), GetLangString(274, "Update"));
    // The zoom caption is the same in every language.
    EXPECT_EQ(view->SSPanel26->caption(), "Zoom");
}

// The status panels are rebuilt from the state rather than from their old text. With the unit F
// the range -20 to 100 becomes -4 (-20 × 9/5 + 32) to 212 (100 × 9/5 + 32).
TEST_F(ViewPictTest, LanguageSignalRewordsTheReadersStatusPanelsWhileAnImageIsOpen)
{
    state.image.gImagePath = "/data/a.sit";
    state.image.gEmissivity = 0.95f;
    state.image.gCamRangeLow = -20.0f;
    state.image.gCamRangeHigh = 100.0f;
    state.gTempUnit = "F";
    frame->setStatusPanelText(4, "Emissivity: 0.95");
    frame->setStatusPanelText(5, "Range: -4.0 to 212.0");
    ProgramLanguage::SetOffset(1000);
    view->chkLang->setChecked(true);
    EXPECT_TRUE(frame->statusPanelText(4).startsWith(GetLangString(160, {}) + ": 0"));
    EXPECT_TRUE(frame->statusPanelText(5).startsWith(GetLangString(213, {}) + ": -4"));
    EXPECT_TRUE(frame->statusPanelText(5).contains(" " + GetLangString(265, {}) + " 212"));
}

// A waiting start-up file is not opened on this activation: only the skip flag is cleared, and the
// frame's timer stays off.
TEST_F(ViewPictTest, ActivationAfterASkippingDialogOnlyClearsTheFlag)
{
    state.gStartFile = "/data/a.sit";
    state.gSkipActivate = true;
    view->Form_Activate();
    EXPECT_FALSE(state.gSkipActivate);
    EXPECT_FALSE(frame->Timer1->isActive());
}

// The loading flag is cleared, and the active child is left empty rather than set.
TEST_F(ViewPictTest, ActivationWhileLoadingOnlyClearsTheFlag)
{
    state.gStartFile = "/data/a.sit";
    state.gLoading = true;
    state.gActiveChild.clear();
    view->Form_Activate();
    EXPECT_FALSE(state.gLoading);
    EXPECT_TRUE(state.gActiveChild.isEmpty());
    EXPECT_FALSE(frame->Timer1->isActive());
}

// Below 256 colours, activation shows the message and ends the program once. A later activation
// with 256 colours adds no second end.
TEST_F(ViewPictTest, FewerThan256ColoursEndsTheProgramWithTheMessage)
{
    state.gColorCount = 16;
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt("You only have 16 colors.");
    view->Form_Activate();
    EXPECT_EQ(endCodes.size(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].prompt.startsWith("This Version of Pyrelle Viewer requires 256"));

    state.gColorCount = 256;
    view->Form_Activate();
    EXPECT_EQ(endCodes.size(), 1);
}

// The view can be closed only once the program itself is closing.
TEST_F(ViewPictTest, RefusesToCloseUntilTheProgramCloses)
{
    EXPECT_FALSE(view->close());
    EXPECT_TRUE(view->isVisible());
    state.gClosing = true;
    EXPECT_TRUE(view->close());
}

// Colour index 3 of the first image is the palette's button colour, so the picture blends into the
// button face.
TEST_F(ViewPictTest, ToggleShowsTheRedPictureWithTheFaceColourBehind)
{
    const auto &pictures = view->againImages();
    EXPECT_EQ(pictures[0].size(), QSize(92, 19));
    EXPECT_EQ(pictures[0].color(3), QApplication::palette().color(QPalette::Button).rgb());
    EXPECT_EQ(view->SSCommand4->foreColor(), 192u);
    EXPECT_EQ(view->SSCommand4->picture().toImage(), QPixmap::fromImage(pictures[0]).toImage());
}
