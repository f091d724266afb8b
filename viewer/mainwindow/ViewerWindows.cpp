/*
 * Carries out the image core's requests on the frame and its view window. Each method reaches a
 * control of MainMDI, or of the ViewPict that view answers, and sets or reads it. The palette list
 * is handed over as a PaletteComboList bound to the frame's Combo1. The one state kept here is the
 * loading caption's delay: showLoadingCaption starts it, hideLoadingCaption cancels it, and
 * setLoadingProgress, repaint and letPendingEventsThrough show the caption once the delay runs out
 * or painting is due.
 */
#include "viewer/mainwindow/ViewerWindows.h"

#include "platform/widgets/BackdropLabel.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/RangeSlider.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"
#include "platform/widgets/ZoomSlider.h"
#include "platform/WaveDevice.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/view/ViewPict.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

// The palette list is bound to the frame's Combo1 once, at construction.
ViewerWindows::ViewerWindows(MainMDI &frame) : m_frame(frame), m_paletteList(*frame.Combo1) {}

ViewPict &ViewerWindows::view() const
{
    ViewPict *view = m_frame.viewPict();
    // Every method that reaches the view goes through here, so none may run before the frame has
    // made the view. Q_ASSERT checks this only in debug builds.
    Q_ASSERT_X(view, "ViewerWindows", "the view window is made by the frame's first activation");
    return *view;
}

PictureBuffer &ViewerWindows::picture()
{
    return view().Picbuf1->Picture();
}

bool ViewerWindows::mappingProgressVisible() const
{
    // Reads the panel's own hidden flag, so the answer can be true even while the view itself is
    // not shown.
    return !view().SSPanel18->isHidden();
}

void ViewerWindows::setMappingProgress(double percent)
{
    view().SSPanel18->setFloodPercent(percent);
}

quint32 ViewerWindows::rangeModeColour() const
{
    return view().SSCommand4->foreColor();
}

void ViewerWindows::setRangeModeColour(quint32 colour)
{
    view().SSCommand4->setForeColor(colour);
}

void ViewerWindows::setRangeModePicture(int againImageItem)
{
    view().SetRangeModePicture(againImageItem);
}

double ViewerWindows::rangeSliderMaximum() const
{
    return view().RangeV->MaxLimit();
}

void ViewerWindows::showScaleLegend(const ScaleLegend &legend)
{
    view().ShowScaleLegend(legend);
}

QString ViewerWindows::statusPanelText(int panel) const
{
    return m_frame.statusPanelText(panel);
}

void ViewerWindows::setStatusPanelText(int panel, const QString &text)
{
    m_frame.setStatusPanelText(panel, text);
}

void ViewerWindows::restoreDefaultPointer()
{
    m_frame.RestoreDefaultPointer();
}

void ViewerWindows::setFrameTitle(const QString &title)
{
    m_frame.setWindowTitle(title);
}

QString ViewerWindows::selectedUnit() const
{
    // Any state of the second option other than set gives Celsius. selectUnit likewise sets the
    // first option for every unit except F.
    return m_frame.SSOption2->value() ? QStringLiteral("F") : QStringLiteral("C");
}

void ViewerWindows::selectUnit(const QString &unit)
{
    if (unit == QLatin1String("F"))
        m_frame.SSOption2->setValue(true);
    else
        m_frame.SSOption1->setValue(true);
}

void ViewerWindows::showPaletteAndUnitPanel()
{
    m_frame.SSPanel5->show();
    m_frame.SSPanel5->update();
}

void ViewerWindows::setSaveCompositeEnabled(bool enabled)
{
    m_frame.mnuSaveComposite->setEnabled(enabled);
}

void ViewerWindows::setVisibleLightCommandsVisible(bool visible)
{
    // The View menu is hidden through its menu action, together with the visible-light copy, merge
    // and view commands.
    m_frame.mnuView->menuAction()->setVisible(visible);
    m_frame.mnuCopyVis->setVisible(visible);
    m_frame.mnuMerge->setVisible(visible);
    m_frame.btnViewVis->setVisible(visible);
}

void ViewerWindows::setSoundButtonsVisible(bool visible)
{
    m_frame.btnPlaysound->setVisible(visible);
    m_frame.btnEmbedSound->setVisible(visible);
}

void ViewerWindows::setCommentCaption(const QString &comment)
{
    m_frame.ssComment->setCaption(comment);
}

void ViewerWindows::setMemoCaption(const QString &memo)
{
    m_frame.ssMemo->setCaption(memo);
}

void ViewerWindows::setOpenButtonTip(int imageType)
{
    m_frame.SetOpenButtonType(imageType);
}

void ViewerWindows::unloadVisibleWindow()
{
    m_frame.UnloadVisibleWindow();
}

void ViewerWindows::setPanelVisible(Panel panel, bool visible)
{
    ViewPict &v = view();
    switch (panel) {
    case Panel::UserRange: v.SSPanel1->setVisible(visible); break;
    case Panel::Legend: v.SSPanel8->setVisible(visible); break;
    case Panel::Busy:
        v.SSPanel9->setVisible(visible);
        // Raised so the busy panel lies above its sibling controls.
        if (visible)
            v.SSPanel9->raise();
        break;
    case Panel::FrameControls: v.Frame1->setVisible(visible); break;
    }
}

void ViewerWindows::setPictureVisible(bool visible)
{
    ViewPict &v = view();
    // The picture is fitted before it is shown; when the picture is being hidden, no fit is made.
    if (visible)
        v.FitOpenedPicture();
    v.Picbuf1->setVisible(visible);
    v.SSCommand10->setEnabled(visible); // Image Info tells of the picture shown
}

void ViewerWindows::setPictureZoom(double magnify, double reduce)
{
    PictureView *picture = view().Picbuf1;
    picture->SetZoomIn(magnify);
    picture->SetZoomOut(reduce);
}

PictureBuffer &ViewerWindows::horizontalColourBar()
{
    return view().PicBuf2->Picture();
}

PictureBuffer &ViewerWindows::verticalColourBar()
{
    return view().Picbuf7->Picture();
}

void ViewerWindows::setHorizontalColourBarVisible(bool visible)
{
    view().PicBuf2->setVisible(visible);
}

void ViewerWindows::updateHorizontalColourBar()
{
    ViewPict &v = view();
    v.PicBuf2->show();
    v.PicBuf2->Refresh();
    v.NameColourBars(); // the bars took a palette
}

void ViewerWindows::setLoadingProgressVisible(bool visible)
{
    view().SSPanel12->setVisible(visible);
}

void ViewerWindows::setLoadingProgress(double percent)
{
    // A caption that has waited its full frame is shown and painted here, before the bar inside it
    // moves.
    if (m_captionWaiting && m_captionDue.hasExpired())
        showWaitingCaption(true);
    view().SSPanel12->setFloodPercent(percent);
}

void ViewerWindows::setLoadingProgressColour(quint32 colour)
{
    view().SSPanel12->setFloodColor(colour);
}

// Work shorter than a screen frame (a frame step) would show the caption and take it away
// before anyone could see it, and every such show and hide repaints what lies beneath. So the
// caption, with the bar inside it, appears only once the work has gone on for a frame, or
// when the window paints or lets events through before that.
void ViewerWindows::showLoadingCaption(const QString &caption)
{
    ThreeDPanel *panel = view().Panel3D15;
    panel->setCaption(caption);
    // A caption already on screen only repaints with the new text. A hidden one starts the wait
    // only once, so further captions during the wait keep the first deadline.
    if (!panel->isHidden()) {
        panel->repaint();
    } else if (!m_captionWaiting) {
        m_captionWaiting = true;
        m_captionDue.start(ScreenFrameMilliseconds);
    }
}

void ViewerWindows::showWaitingCaption(bool paintNow)
{
    m_captionWaiting = false;
    ThreeDPanel *panel = view().Panel3D15;
    panel->show();
    panel->raise();
    // repaint and letPendingEventsThrough pass false, since the view's repaint or the event loop
    // paints the panel right after.
    if (paintNow)
        panel->repaint();
}

void ViewerWindows::hideLoadingCaption()
{
    m_captionWaiting = false;
    // Hiding also ends the wait, so a caption that never appeared stays hidden at the next
    // progress step.
    view().Panel3D15->hide();
}

void ViewerWindows::resetScrollBars()
{
    ViewPict &v = view();
    v.HScroll1->setValue(0);
    v.VScroll1->setValue(0);
}

// An open runs inside one handler: what it shows on the way is painted at once.
void ViewerWindows::repaint()
{
    if (m_captionWaiting)
        showWaitingCaption(false);
    view().repaint();
}

void ViewerWindows::letPendingEventsThrough()
{
    if (m_captionWaiting)
        showWaitingCaption(false);
    QCoreApplication::processEvents();
}

void ViewerWindows::setBusyPointer(bool busy)
{
    // Each busy call pushes one more wait pointer. Ending it goes through the frame's
    // RestoreDefaultPointer, which pops them all and puts the sound pointer back while a note
    // plays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        restoreDefaultPointer();
}

void ViewerWindows::setRangePanelVisible(bool visible)
{
    ViewPict &v = view();
    for (QWidget *control : {static_cast<QWidget *>(v.RangeV), static_cast<QWidget *>(v.chkProof),
                             static_cast<QWidget *>(v.txtRangeVMax), static_cast<QWidget *>(v.txtRangeVMin)})
        control->setVisible(visible);
}

void ViewerWindows::setRangePanelTexts(const QString &maximum, const QString &minimum)
{
    ViewPict &v = view();
    v.txtRangeVMax->setText(maximum);
    v.txtRangeVMin->setText(minimum);
}

void ViewerWindows::setRangeSlider(double lo, double hi, double dataMin, double dataMax, double viewLow,
                                   double viewHigh)
{
    RangeSlider *slider = view().RangeV;
    // The limits, then the data range, then the values are set, and Commit is called once after
    // all three.
    slider->SetLimits(lo, hi, false);
    slider->SetDataRange(dataMin, dataMax, false);
    slider->SetValues(viewLow, viewHigh, false);
    slider->Commit();
}

void ViewerWindows::setUserRangeEntryVisible(bool visible)
{
    ViewPict &v = view();
    // RangeV is shown or hidden here as well as by setRangePanelVisible, so whichever of the two
    // calls comes later decides its visibility.
    for (QWidget *control :
         {static_cast<QWidget *>(v.Label3), static_cast<QWidget *>(v.Label4), static_cast<QWidget *>(v.Text1),
          static_cast<QWidget *>(v.Text2), static_cast<QWidget *>(v.Command1), static_cast<QWidget *>(v.Command2),
          static_cast<QWidget *>(v.RangeV)})
        control->setVisible(visible);
}

void ViewerWindows::clearRangeBoxes()
{
    ViewPict &v = view();
    v.Text1->clear();
    v.Text2->clear();
}

void ViewerWindows::setRangeModeButtonVisible(bool visible)
{
    view().SSCommand4->setVisible(visible);
}

void ViewerWindows::setZoomSlider(int minimum, int maximum, int value)
{
    ZoomSlider *slider = view().ZoomAdj;
    slider->setMin(minimum);
    slider->setMax(maximum);
    slider->setValue(value);
}

void ViewerWindows::setZoomSliderValue(int value)
{
    view().ZoomAdj->setValue(value);
}

void ViewerWindows::stopSound()
{
    MainMDIAttachments *attachments = m_frame.attachments();
    if (!attachments)
        return;
    WaveDevice &device = attachments->imageSoundDevice();
    // Only a device whose last command was Play is stopped and has its pointer released. The
    // device is closed in every case, and nothing happens when the frame has no attachments.
    if (device.lastCommand() == WaveDevice::Command::Play) {
        device.stop();
        m_frame.setSoundPlaying(nullptr); // the note ends here, as at its end
    }
    device.close();
}

void ViewerWindows::setStampCaptions(const QString &kindText, const QString &tempText)
{
    ViewPict &v = view();
    v.SSPanel21->setCaption(kindText);
    v.SSPanel23->setCaption(tempText);
}

void ViewerWindows::setFrameCounterText(const QString &text)
{
    view().Label7->showText(text); // a frame step paints the counter alone, not the frame beneath it
}
