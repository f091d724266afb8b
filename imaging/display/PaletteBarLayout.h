#pragma once

#include <QString>

#include <array>
#include <functional>

// Where everything of the palette-bar picture goes: the thermal picture drawn w × h at the
// top left, the bar, its frame and eleven ticks with their value labels, the unit below the
// bar, and (for the composite) the visible-light picture beyond a 5-pixel gap. All in
// pixels of the result, x to the right and y downwards. Pure: texts are measured by the
// function the caller gives.
struct PaletteBarLayout
{
    static constexpr int TickCount = 11;
    static constexpr int VisibleWidth = 320;
    static constexpr int VisibleHeight = 240;
    static constexpr int VisibleGap = 5;

    struct Size
    {
        int width = 0;
        int height = 0;
    };
    using MeasureText = std::function<Size(const QString &)>;

    struct Rect
    {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };

    struct Tick
    {
        int row = 0; // the tick's line runs from (tickLeft, row) to (tickRight, row)
        QString text; // its value label
        Rect label;
    };

    // What the picture shows, read from the image and the legend.
    struct Input
    {
        int imageWidth = 0; // W
        int imageHeight = 0; // H
        bool radiometric = false; // temperature labels; else palette units
        QString tempUnit; // "C", or anything else for °F
        QString scaleTopText;
        QString scaleBottomText;
        std::array<QString, TickCount> legendCaptions; // ViewPict.Label1, by element
        int colourBarWidth = 30; // columns of ViewPict.Picbuf7
        int colourBarHeight = 256; // rows of ViewPict.Picbuf7
        bool composite = false; // the visible-light picture follows on the right
    };

    QString unit; // "°C", "°F" or "Pal"
    int labelColumnWidth = 0; // L
    int lineHeight = 0; // Th
    int w = 0; // size of the drawn thermal picture
    int h = 0;
    int rowCorrection = 0; // c
    Size result; // nearest(w + 25 + L [+ 5 + 320]) × (h − c)
    int barHeight = 0; // B
    double barTop = 0; // T
    Rect bar; // (w + 5, T, 15, B − 2)
    // Leftmost colour-bar columns squeezed into the bar: 15 × Hb / B, keeping the bar's
    // pixel proportions, but never more columns than the colour bar has.
    double barSourceWidth = 0;
    Rect frame; // (w + 4, T − 1, 16, B − 2)
    int tickLeft = 0; // w + 20
    int tickRight = 0; // w + 25
    std::array<Tick, TickCount> ticks; // by legend element
    Rect unitLabel; // (w + 5, h − Tu + 1, 14, Tu)
    Rect visible; // (w + 25 + L + 5, 0, 320, 240) in the composite
    Rect strip; // (w + 4, 0, L + 20, h)
    int stripWidth = 0; // nearest(L + 20)

    static PaletteBarLayout compute(const Input &input, const MeasureText &measure);
};
