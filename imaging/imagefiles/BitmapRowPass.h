#pragma once

#include "imaging/imagefiles/BitmapKinds.h"
#include "imaging/state/CurrentImage.h"

#include <functional>
#include <vector>

class PictureBuffer;

// What the row pass takes from a loaded picture: one row of palette indices per image row
// and, for TXI and calibrated bitmaps, a temperature per pixel.
struct BitmapRowPassResult
{
    std::vector<RowBuffer> rows; // palette indices as shown (after any inversion)
    std::vector<float> temps; // TXI and calibrated: width × height, row-major, °C; else empty
    float dataMin = 9999; // calibrated: the extremes of its pixels
    float dataMax = -9999;
};

// Reads every row of an 8-bit picture. Temperatures come from the indices as stored in the
// file; when the picture's own grey palette runs light to dark (inverted), every index v
// becomes 255 − v and the row is written back into the picture.
namespace BitmapRowPass {

BitmapRowPassResult run(PictureBuffer &picture, const BitmapKindData &bitmap, bool inverted,
                        const std::function<void(double percent)> &progress = {});

} // namespace BitmapRowPass
