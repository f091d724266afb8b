/*
 * Builds the hidden Frame Controls group inside SSPanel13: a frame label, four step buttons and a
 * Convert button. The step handlers pick a 1-based frame number and pass it to showFrame.
 * showFrame loads that frame into the image view, using the texts of the low and high range boxes,
 * and then redraws the scale legend. Two prompts also keep a whole number in a panel's caption: a
 * rotation angle and an edge magnitude.
 */
#include "viewer/view/ViewPict.h"

#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "imaging/display/ScaleLegend.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/RtiImageLoader.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/widgets/BackdropLabel.h"
#include "platform/widgets/NamedControl.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/frmSaveSeq.h"
#include "viewer/view/Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Positions and sizes are given in twips relative to the parent widget, and Twips::rect turns them
// into the pixel rectangle.
void place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::rect(left, top, width, height));
}

} // namespace

// The group is offered for recordings of more than one frame; its captions are fixed texts.
void ViewPict::buildFrameGroup()
{
    Frame1 = new ThreeDFrame(SSPanel13);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Frame Controls"));
    place(Frame1, 90, 4920, 2670, 915);
    Label6 = namedControl<QLabel>(Frame1, "Label6");
    Label6->setText(QStringLiteral("Frame"));
    place(Label6, 90, 225, 600, 255);
    Label7 = namedControl<BackdropLabel>(Frame1, "Label7");
    place(Label7, 720, 225, 1860, 255);
    // Pairs each member pointer with its object name so the loop can fill SSCommand5 to SSCommand8
    // in turn. The glyphs follow the same order: first, previous, next, last.
    const std::pair<ThreeDButton **, const char *> steps[] = {
        {&SSCommand5, "SSCommand5"}, {&SSCommand6, "SSCommand6"}, {&SSCommand7, "SSCommand7"}, {&SSCommand8, "SSCommand8"}};
    const char *const glyphs[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        *steps[i].first = namedControl<ThreeDButton>(Frame1, steps[i].second);
        (*steps[i].first)->setCaption(QLatin1String(glyphs[i]));
        // Buttons are 375 twips wide and stepped 390 apart. For i = 3 the left edge is 90 + 1170 =
        // 1260 and the right edge 1635, which ends before Convert at 1680.
        place(*steps[i].first, 90 + i * 390, 510, 375, 330);
    }
    SSCommand9 = namedControl<ThreeDButton>(Frame1, "SSCommand9");
    SSCommand9->setCaption(QStringLiteral("&Convert"));
    place(SSCommand9, 1680, 510, 900, 330);
    Frame1->hide();
}

void ViewPict::SSCommand5_Click()
{
    showFrame(1);
}

void ViewPict::SSCommand6_Click()
{
    // Frames are numbered from 1, so on frame 1 this does nothing.
    if (m_state.image.gFrameIndex > 1)
        showFrame(m_state.image.gFrameIndex - 1);
}

void ViewPict::SSCommand7_Click()
{
    // On the last frame (index equal to gFrameCount) this does nothing.
    if (m_state.image.gFrameIndex < m_state.image.gFrameCount)
        showFrame(m_state.image.gFrameIndex + 1);
}

void ViewPict::SSCommand8_Click()
{
    // With a frame count of 0 this passes 0, and showFrame returns at its guard.
    showFrame(m_state.image.gFrameCount);
}

// The frame from its frame file over the range of the range boxes, then the legend. A frame
// that cannot be read keeps the one shown, and says why.
void ViewPict::showFrame(int frameNumber)
{
    const CurrentImage &image = m_state.image;
    if (!image.gRecording || image.gFrameCount < 1 || frameNumber < 1)
        return;
    ImageView &view = m_frame.imageView();
    QString error;
    // The range box texts are passed as typed; LoadAPDFrame interprets them.
    if (!LoadAPDFrame(m_state, view, frameNumber, RangeBoxTexts{Text1->text(), Text2->text()}, &error))
        Dialogs::current().messageBox(error, MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    // The legend is redrawn whether or not the load succeeded.
    UpdateScaleLegend(m_state, view);
}

void ViewPict::SSCommand9_Click()
{
    // showModal blocks until the dialog closes, and the dialog is destroyed when this handler
    // returns.
    frmSaveSeq dialog(m_state, *this, m_frame.imageView());
    Dialogs::current().showModal(dialog);
}

void ViewPict::SSCommand1_Click()
{
    askWholeNumber(SSPanel5, QStringLiteral("Enter Rotation Angle"), -360, 360);
}

void ViewPict::SSCommand3_Click()
{
    askWholeNumber(SSPanel7, QStringLiteral("Enter Edge Magnitude (0 to 10)"), 0, 10);
}

// The panel's caption holds the value; Cancel and an empty answer count as 0, a value
// outside lowest … highest changes nothing.
void ViewPict::askWholeNumber(ThreeDPanel *holder, const QString &prompt, int lowest, int highest)
{
    // The current caption is parsed, then rounded half to even within -32768..32767 with 0 as the
    // fallback argument, to serve as the default answer. For example, "2.5" is offered as 2.
    const int shown = RoundHalfEvenToInt(ParseNumber(holder->caption()), -32768, 32767, 0);
    const QString answer = Dialogs::current().inputBox(prompt, {}, QString::number(shown));
    const int value = RoundHalfEvenToInt(ParseNumber(answer), -32768, 32767, 0);
    // The typed answer is rounded the same way before the range check. For the edge prompt, 10.4
    // is stored as 10, while 15 leaves the caption as it was.
    if (value >= lowest && value <= highest)
        holder->setCaption(QString::number(value));
}
