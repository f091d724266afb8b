#pragma once

#include "imaging/display/DisplayView.h"
#include "imaging/display/ScaleLegend.h"

#include "platform/PictureBuffer.h"

#include <map>
#include <optional>

// Records what the display writes to the windows.
class FakeDisplayView : public DisplayView
{
public:
    PictureBuffer picbuf1;
    bool progressVisible = false;
    // Each percentage passed in, in call order.
    std::vector<double> progress;
    quint32 colour = RangeModeRed;
    int againImageItem = 0;
    double sliderMaximum = 1000;
    std::optional<ScaleLegend> legend;
    int legendCalls = 0;
    std::map<int, QString> panels;

    PictureBuffer &picture() override { return picbuf1; }
    bool mappingProgressVisible() const override { return progressVisible; }
    void setMappingProgress(double percent) override { progress.push_back(percent); }
    quint32 rangeModeColour() const override { return colour; }
    void setRangeModeColour(quint32 c) override { colour = c; }
    // The item passed to setRangeModePicture.
    void setRangeModePicture(int item) override { againImageItem = item; }
    double rangeSliderMaximum() const override { return sliderMaximum; }
    void showScaleLegend(const ScaleLegend &l) override
    {
        legend = l;
        // legend holds only the last legend shown; legendCalls counts every call.
        ++legendCalls;
    }
    QString statusPanelText(int panel) const override
    {
        const auto it = panels.find(panel);
        // A panel that was never set reads as an empty string.
        return it == panels.end() ? QString() : it->second;
    }
    void setStatusPanelText(int panel, const QString &text) override { panels[panel] = text; }
    void restoreDefaultPointer() override {}
};
