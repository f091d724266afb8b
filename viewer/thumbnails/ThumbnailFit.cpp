/*
 * Fits a picture's longer side to the matching cell side, by a camera rule in float with a
 * whole-number step and a picture-file rule in double.
 */
#include "viewer/thumbnails/ThumbnailFit.h"

#include "common/Rounding.h"

#include <climits>

namespace ThumbnailFit {
namespace {

int whole(double value)
{
    return RoundHalfEvenToInt(value, INT_MIN / 2, INT_MAX / 2, 0);
}

Zoom cameraZoom(int twips, int pixels, double cellTwips)
{
    // With 15 twips a pixel and 320 pixels the extent is 4800 − 15 + 1000 = 5785 twips; a cell of
    // 5000 gives a ratio of about 0.86 and so a reduction of about 1.16.
    const float extent = float(whole(double(twips) * pixels) - twips + 1000);
    const float ratio = float(cellTwips) / extent;
    if (ratio < 1)
        return {double(1.0f / ratio), 1};
    // The whole-number division gives 0 once the ratio reaches 1.5; such a picture is shown
    // at its own size rather than not at all.
    const int divisor = whole(ratio);
    const int magnification = divisor > 0 ? 1 / divisor : 1;
    return {1, magnification > 0 ? double(magnification) : 1.0};
}

Zoom pictureFileZoom(int twips, int pixels, double cellTwips)
{
    const double extent = whole(double(twips) * pixels) - twips + 1000;
    const double ratio = double(whole(cellTwips)) / extent;
    if (ratio < 1)
        return {1 / ratio, 1};
    // A fitting picture file is shown smaller than its size: a ratio of 1.25 gives a magnification
    // of 0.8.
    return {1, 1 / ratio};
}

} // namespace

Zoom zoomFor(Thumbnail::Fit fit, int pictureWidth, int pictureHeight, double cellWidthTwips, double cellHeightTwips,
             int twipsPerPixel)
{
    // A square picture is fitted by its height.
    const bool byWidth = pictureWidth > pictureHeight;
    const int pixels = byWidth ? pictureWidth : pictureHeight;
    const double cell = byWidth ? cellWidthTwips : cellHeightTwips;
    return fit == Thumbnail::Fit::CameraImage ? cameraZoom(twipsPerPixel, pixels, cell)
                                              : pictureFileZoom(twipsPerPixel, pixels, cell);
}

} // namespace ThumbnailFit
