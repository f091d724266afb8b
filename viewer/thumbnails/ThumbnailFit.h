#pragma once

#include "viewer/thumbnails/Thumbnail.h"

// How a thumbnail picture is fitted into its cell, keeping its aspect: the picture's
// longer side (its height when square) against the cell's side in twips, with 1000 twips
// of margin. A picture too big for the cell is reduced; a camera picture that fits is
// shown at its size, a picture file that fits is shown a little smaller.
namespace ThumbnailFit {

struct Zoom
{
    double reduction = 1;
    double magnification = 1; // never 0: a picture is always shown
};

Zoom zoomFor(Thumbnail::Fit fit, int pictureWidth, int pictureHeight, double cellWidthTwips, double cellHeightTwips,
             int twipsPerPixel);

} // namespace ThumbnailFit
