#pragma once

#include "imaging/display/PaletteBarLayout.h"

#include <QFont>

class PictureBuffer;
struct ViewerState;

// The view window's pictures that the palette-bar picture is built from and into. Picbuf3
// receives the whole picture, PicBuf6 the bar strip alone (bar, frame, ticks, values and
// unit); Picbuf8 and Picbuf9 are working copies of the image and the colour bar.
struct PaletteBarCanvas
{
    const PictureBuffer &Picbuf1; // the shown image, 8-bit palette indices
    const PictureBuffer &Picbuf7; // the vertical colour bar, index 255 at the top
    std::array<QString, PaletteBarLayout::TickCount> legendCaptions; // ViewPict.Label1
    QFont textFont; // ViewPict.Picture2's: the texts are measured and drawn in it
    PictureBuffer &Picbuf3;
    PictureBuffer &PicBuf6;
    PictureBuffer &Picbuf8;
    PictureBuffer &Picbuf9;
};

// Text sizes in whole pixels as the pictures' text font draws them.
PaletteBarLayout::MeasureText MeasureTextIn(const QFont &font);

// The current image as displayed with its palette bar, ticks, values and unit, on white,
// 24 bits per pixel, into canvas.Picbuf3; the strip into canvas.PicBuf6.
void BuildPaletteBarImage(const ViewerState &state, PaletteBarCanvas &canvas);

// The same, followed by a 5-pixel white gap and the visible-light picture stretched to
// 320 × 240; an empty visible picture leaves that area white.
void BuildComposite(const ViewerState &state, PaletteBarCanvas &canvas, const PictureBuffer &visible);
