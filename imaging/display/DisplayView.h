#pragma once

#include <QString>

class PictureBuffer;
struct ScaleLegend;

// What the temperature display sets and reads on Viewer's windows. The windows implement
// it; tests use a recording fake.
class DisplayView
{
public:
    static constexpr quint32 RangeModeRed = 192; // stored shown range
    static constexpr quint32 RangeModeGreen = 49152; // the image's own minimum and maximum

    virtual ~DisplayView() = default;

    // ViewPict.Picbuf1, the picture of the current image.
    virtual PictureBuffer &picture() = 0;
    // ViewPict.SSPanel18, the mapping progress bar.
    virtual bool mappingProgressVisible() const = 0;
    virtual void setMappingProgress(double percent) = 0;
    // ViewPict.SSCommand4: its text colour is the range mode; its picture follows (item 0
    // of ViewPict.AgainImage in red mode, item 1 in green).
    virtual quint32 rangeModeColour() const = 0;
    virtual void setRangeModeColour(quint32 colour) = 0;
    virtual void setRangeModePicture(int againImageItem) = 0;
    // The upper end of ViewPict.RangeV's scale.
    virtual double rangeSliderMaximum() const = 0;
    // The legend panel, the range boxes ViewPict.Text1/Text2.
    virtual void showScaleLegend(const ScaleLegend &legend) = 0;
    // MainMDI.StatusBar1 panels 1..6.
    virtual QString statusPanelText(int panel) const = 0;
    virtual void setStatusPanelText(int panel, const QString &text) = 0;
    // The screen's mouse pointer back to the default.
    virtual void restoreDefaultPointer() = 0;
};
