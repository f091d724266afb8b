#pragma once

#include "imaging/display/DisplayView.h"

#include <QString>

class PaletteList;

// What the open road and the image readers set and read on Viewer's main window and view
// window, named after the controls they stand for. The windows implement it; tests use a
// recording fake.
class ImageView : public DisplayView
{
public:
    enum class Panel {
        UserRange, // ViewPict.SSPanel1
        Legend, // ViewPict.SSPanel8
        Busy, // ViewPict.SSPanel9, shown while no image is shown
        FrameControls, // ViewPict.Frame1
    };

    // The main window.
    virtual void setFrameTitle(const QString &title) = 0;
    virtual PaletteList &paletteList() = 0; // MainMDI.Combo1
    virtual QString selectedUnit() const = 0; // "C" or "F": which of SSOption1/SSOption2 is set
    virtual void selectUnit(const QString &unit) = 0; // sets the option, raising its click handler
    virtual void showPaletteAndUnitPanel() = 0; // MainMDI.SSPanel5, shown and repainted
    virtual void setSaveCompositeEnabled(bool enabled) = 0; // mnuSaveComposite
    virtual void setVisibleLightCommandsVisible(bool visible) = 0; // mnuView, mnuCopyVis, mnuMerge, btnViewVis
    virtual void setSoundButtonsVisible(bool visible) = 0; // btnPlaysound, btnEmbedSound
    virtual void setCommentCaption(const QString &comment) = 0; // ssComment
    virtual void setMemoCaption(const QString &memo) = 0; // ssMemo
    virtual void setOpenButtonTip(int imageType) = 0; // SetOpenButtonTip
    virtual void unloadVisibleWindow() = 0; // frmVisible, when it is shown

    // The view window.
    virtual void setPanelVisible(Panel panel, bool visible) = 0;
    virtual void setPictureVisible(bool visible) = 0; // Picbuf1
    virtual void setPictureZoom(double magnify, double reduce) = 0; // Picbuf1 Magnify, Reduce
    virtual PictureBuffer &horizontalColourBar() = 0; // PicBuf2
    virtual PictureBuffer &verticalColourBar() = 0; // Picbuf7
    virtual void setHorizontalColourBarVisible(bool visible) = 0;
    virtual void updateHorizontalColourBar() = 0; // PicBuf2 UpdateDisplay
    virtual void setLoadingProgressVisible(bool visible) = 0; // SSPanel12
    virtual void setLoadingProgress(double percent) = 0;
    virtual void setLoadingProgressColour(quint32 colour) = 0;
    virtual void showLoadingCaption(const QString &caption) = 0; // Panel3D15, shown, window repainted
    virtual void hideLoadingCaption() = 0;
    virtual void resetScrollBars() = 0; // HScroll1, VScroll1
    virtual void repaint() = 0; // the view window, painted at once
    virtual void letPendingEventsThrough() = 0; // one pass of the window events waiting
    virtual void setBusyPointer(bool busy) = 0;
    // The range panel: RangeV, chkProof, txtRangeVMax, txtRangeVMin.
    virtual void setRangePanelVisible(bool visible) = 0;
    virtual void setRangePanelTexts(const QString &maximum, const QString &minimum) = 0;
    // RangeV: SetScale (lo, hi), SetDataLimits (dmin, dmax), SetHandles (vlow, vhigh), UpdateSlider.
    virtual void setRangeSlider(double lo, double hi, double dataMin, double dataMax, double viewLow,
                                double viewHigh) = 0;
    // Label3, Label4, Text1, Text2, Command1, Command2 and RangeV.
    virtual void setUserRangeEntryVisible(bool visible) = 0;
    virtual void clearRangeBoxes() = 0; // Text1, Text2
    virtual void setRangeModeButtonVisible(bool visible) = 0; // SSCommand4
    // ZoomAdj: Min, Max, then Value; a changed value raises the zoom handler.
    virtual void setZoomSlider(int minimum, int maximum, int value) = 0;
    virtual void setZoomSliderValue(int value) = 0;
    virtual void stopSound() = 0; // MMControl1: "Stop" when playing, then "Close"
    virtual void setStampCaptions(const QString &kindText, const QString &tempText) = 0; // SSPanel21, SSPanel23
    virtual void setFrameCounterText(const QString &text) = 0; // Label7, "3 of 12"
};
