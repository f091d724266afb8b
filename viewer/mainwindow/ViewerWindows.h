#pragma once

#include "imaging/imagefiles/ImageView.h"
#include "viewer/mainwindow/PaletteComboList.h"

#include "platform/CoarseDeadline.h"

class MainMDI;
class ViewPict;

// Viewer's two windows, the frame and its view window, as the open road, the readers and
// the temperature display see them: every call lands on the control it names. The view
// window exists from the frame's first activation on, before anything can be opened.
class ViewerWindows : public ImageView
{
public:
    explicit ViewerWindows(MainMDI &frame);

    // DisplayView
    PictureBuffer &picture() override;
    bool mappingProgressVisible() const override;
    void setMappingProgress(double percent) override;
    quint32 rangeModeColour() const override;
    void setRangeModeColour(quint32 colour) override;
    void setRangeModePicture(int againImageItem) override;
    double rangeSliderMaximum() const override;
    void showScaleLegend(const ScaleLegend &legend) override;
    QString statusPanelText(int panel) const override;
    void setStatusPanelText(int panel, const QString &text) override;
    void restoreDefaultPointer() override;

    // ImageView: the frame
    void setFrameTitle(const QString &title) override;
    PaletteList &paletteList() override { return m_paletteList; }
    QString selectedUnit() const override;
    void selectUnit(const QString &unit) override;
    void showPaletteAndUnitPanel() override;
    void setSaveCompositeEnabled(bool enabled) override;
    void setVisibleLightCommandsVisible(bool visible) override;
    void setSoundButtonsVisible(bool visible) override;
    void setCommentCaption(const QString &comment) override;
    void setMemoCaption(const QString &memo) override;
    void setOpenButtonTip(int imageType) override;
    void unloadVisibleWindow() override;

    // ImageView: the view window
    void setPanelVisible(Panel panel, bool visible) override;
    void setPictureVisible(bool visible) override;
    void setPictureZoom(double magnify, double reduce) override;
    PictureBuffer &horizontalColourBar() override;
    PictureBuffer &verticalColourBar() override;
    void setHorizontalColourBarVisible(bool visible) override;
    void updateHorizontalColourBar() override;
    void setLoadingProgressVisible(bool visible) override;
    void setLoadingProgress(double percent) override;
    void setLoadingProgressColour(quint32 colour) override;
    void showLoadingCaption(const QString &caption) override;
    void hideLoadingCaption() override;
    void resetScrollBars() override;
    void repaint() override;
    void letPendingEventsThrough() override;
    void setBusyPointer(bool busy) override;
    void setRangePanelVisible(bool visible) override;
    void setRangePanelTexts(const QString &maximum, const QString &minimum) override;
    void setRangeSlider(double lo, double hi, double dataMin, double dataMax, double viewLow,
                        double viewHigh) override;
    void setUserRangeEntryVisible(bool visible) override;
    void clearRangeBoxes() override;
    void setRangeModeButtonVisible(bool visible) override;
    void setZoomSlider(int minimum, int maximum, int value) override;
    void setZoomSliderValue(int value) override;
    void stopSound() override;
    void setStampCaptions(const QString &kindText, const QString &tempText) override;
    void setFrameCounterText(const QString &text) override;

private:
    ViewPict &view() const;
    void showWaitingCaption(bool paintNow);

    static constexpr qint64 ScreenFrameMilliseconds = 16;

    MainMDI &m_frame;
    PaletteComboList m_paletteList;
    bool m_captionWaiting = false; // the loading caption is set but not yet shown
    CoarseDeadline m_captionDue;   // a screen frame after the work the caption announces began
};
