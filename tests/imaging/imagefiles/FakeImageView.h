/*
 * Provides fake palette-list and image-window classes that tests hand to the image-opening code in
 * place of real widgets. Each setter stores the last value it got. Optionals and the -1 defaults
 * show a control that was never set, and counters count calls such as unloads, sound stops and
 * event passes. Getters answer from the same fields, so what the code under test reads back
 * matches what it last set. Calls with nothing worth checking are empty.
 */
#pragma once

#include "imaging/display/PaletteList.h"
#include "imaging/display/ScaleLegend.h"
#include "imaging/imagefiles/ImageView.h"

#include "platform/PictureBuffer.h"

#include <map>
#include <optional>
#include <vector>

class FakePaletteList : public PaletteList
{
public:
    QStringList names;
    // -1 stands for no item selected. clear() returns to it.
    int current = -1;
    int currentIndex() const override { return current; }
    void clear() override
    {
        names.clear();
        current = -1;
    }
    // Only the name is kept; the second argument is ignored.
    void addItem(const QString &name, int) override { names << name; }
    void setCurrentIndex(int index) override { current = index; }
};

// Records what the open road leaves on the windows.
class FakeImageView : public ImageView
{
public:
    struct Slider
    {
        double lo, hi, dataMin, dataMax, viewLow, viewHigh;
    };

    // The code under test draws into these buffers by reference through picture(),
    // horizontalColourBar() and verticalColourBar().
    PictureBuffer picbuf1, picbuf2, picbuf7;
    FakePaletteList list;
    QString title;
    std::map<int, QString> panels;
    std::map<Panel, bool> panelShown;
    bool pictureShown = true;
    double magnify = 0, reduce = 0;
    // colour holds the current range-mode colour. colourHistory keeps every colour ever set, in
    // order, so a test can check intermediate switches.
    quint32 colour = RangeModeRed;
    std::vector<quint32> colourHistory;
    // -1 means setRangeModePicture was never called.
    int againImageItem = -1;
    std::optional<ScaleLegend> legend;
    // unit starts at "C", so selectedUnit answers before anything is selected. unitSelections
    // counts every selectUnit call, even one repeating the same unit.
    QString unit = QStringLiteral("C");
    int unitSelections = 0;
    std::optional<bool> visibleLightCommands, soundButtons, saveComposite, rangePanel, userRangeEntry,
        rangeModeButton;
    QString comment, memo, loadingCaption;
    bool loadingCaptionShown = false;
    QString rangeMax, rangeMin;
    std::optional<Slider> slider;
    int zoomValue = 0;
    int openButtonTipType = -1;
    int soundStops = 0;
    int visibleUnloads = 0;
    // -1 marks a progress value that was never reported; any real report overwrites it.
    double loadingProgress = -1;
    int eventPasses = 0;
    QString kindText, tempText;
    QString frameCounter;

    // DisplayView
    PictureBuffer &picture() override { return picbuf1; }
    // Mapping progress is never shown here, so code that updates only visible progress can be
    // tested without it.
    bool mappingProgressVisible() const override { return false; }
    void setMappingProgress(double) override {}
    quint32 rangeModeColour() const override { return colour; }
    void setRangeModeColour(quint32 c) override
    {
        colour = c;
        colourHistory.push_back(c);
    }
    void setRangeModePicture(int item) override { againImageItem = item; }
    // Until setRangeSlider has been called this answers 0; after that it answers the upper bound
    // last set.
    double rangeSliderMaximum() const override { return slider ? slider->hi : 0; }
    void showScaleLegend(const ScaleLegend &l) override { legend = l; }
    QString statusPanelText(int panel) const override
    {
        // A panel that was never written reads as an empty string, not as a missing entry.
        const auto it = panels.find(panel);
        return it == panels.end() ? QString() : it->second;
    }
    // Writing a panel replaces its earlier text, so statusPanelText returns only the latest write.
    void setStatusPanelText(int panel, const QString &text) override { panels[panel] = text; }
    void restoreDefaultPointer() override {}

    // ImageView
    void setFrameTitle(const QString &t) override { title = t; }
    PaletteList &paletteList() override { return list; }
    QString selectedUnit() const override { return unit; }
    void selectUnit(const QString &u) override
    {
        unit = u;
        ++unitSelections;
    }
    void showPaletteAndUnitPanel() override {}
    void setSaveCompositeEnabled(bool e) override { saveComposite = e; }
    void setVisibleLightCommandsVisible(bool v) override { visibleLightCommands = v; }
    void setSoundButtonsVisible(bool v) override { soundButtons = v; }
    void setCommentCaption(const QString &c) override { comment = c; }
    void setMemoCaption(const QString &m) override { memo = m; }
    void setOpenButtonTip(int type) override { openButtonTipType = type; }
    void unloadVisibleWindow() override { ++visibleUnloads; }
    void setPanelVisible(Panel panel, bool v) override { panelShown[panel] = v; }
    void setPictureVisible(bool v) override { pictureShown = v; }
    // Magnification and reduction are stored together as the last pair passed in.
    void setPictureZoom(double m, double r) override
    {
        magnify = m;
        reduce = r;
    }
    PictureBuffer &horizontalColourBar() override { return picbuf2; }
    PictureBuffer &verticalColourBar() override { return picbuf7; }
    void setHorizontalColourBarVisible(bool) override {}
    void updateHorizontalColourBar() override {}
    void setLoadingProgressVisible(bool) override {}
    void setLoadingProgress(double percent) override { loadingProgress = percent; }
    void setLoadingProgressColour(quint32) override {}
    // The caption stays stored after hideLoadingCaption; only the shown flag goes back to false.
    void showLoadingCaption(const QString &caption) override
    {
        loadingCaption = caption;
        loadingCaptionShown = true;
    }
    void hideLoadingCaption() override { loadingCaptionShown = false; }
    void resetScrollBars() override {}
    void repaint() override {}
    void letPendingEventsThrough() override { ++eventPasses; }
    void setBusyPointer(bool) override {}
    void setRangePanelVisible(bool v) override { rangePanel = v; }
    void setRangePanelTexts(const QString &maximum, const QString &minimum) override
    {
        rangeMax = maximum;
        rangeMin = minimum;
    }
    void setRangeSlider(double lo, double hi, double dmin, double dmax, double vlow, double vhigh) override
    {
        slider = Slider{lo, hi, dmin, dmax, vlow, vhigh};
    }
    void setUserRangeEntryVisible(bool v) override { userRangeEntry = v; }
    void clearRangeBoxes() override {}
    void setRangeModeButtonVisible(bool v) override { rangeModeButton = v; }
    // Only the slider's position is kept; its bounds are dropped, and setZoomSliderValue writes
    // the same field.
    void setZoomSlider(int, int, int value) override { zoomValue = value; }
    void setZoomSliderValue(int value) override { zoomValue = value; }
    void stopSound() override { ++soundStops; }
    void setStampCaptions(const QString &k, const QString &t) override
    {
        kindText = k;
        tempText = t;
    }
    void setFrameCounterText(const QString &text) override { frameCounter = text; }
};
