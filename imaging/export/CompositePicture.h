#pragma once

#include <QString>

class PictureBuffer;

// What the composite export picture shows beside the thermal picture.
struct CompositeRequest
{
    bool paletteBar = false;              // the bar with nine ticks, labels and unit
    const PictureBuffer *visible = nullptr; // the visible-light picture, or none
    float minimum = 0;                    // label values, in the chosen unit
    float maximum = 0;
    QString unit;                         // "°C" or "°F"
};

// Where the parts of the composite go, in pixels.
struct CompositeLayout
{
    int thermalWidth = 0;
    int thermalHeight = 0;
    int labelWidth = 0;   // wL, 0 without the bar
    int textHeight = 0;   // tH
    double visibleWidth = 0; // wV, 0 without a visible-light picture
    int gap = 0;
    int width = 0;
    int barHeight = 0;    // hB
    double barTop = 0;    // t, not rounded
    int visibleLeft = 0;
};

CompositeLayout LayOutComposite(int thermalWidth, int thermalHeight, const CompositeRequest &request);

// Replaces the 8-bit thermal picture by the 24-bit composite on a white ground: the thermal
// picture at the left, then the palette bar (paletteBar: 8-bit, index 255 at the top) with
// its frame, ticks and labels, then the visible-light picture scaled to the thermal height.
void BuildComposite(PictureBuffer &picture, const PictureBuffer &paletteBar, const CompositeRequest &request);
