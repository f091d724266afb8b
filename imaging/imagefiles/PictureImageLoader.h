#pragma once

#include "imaging/imagefiles/BitmapKinds.h"

#include <QString>

class ImageView;
struct ViewerState;

// The readers of picture files: plain, TXI and calibrated bitmaps, TIFF and JPEG. Each
// loads the file into the view's picture; a file that is no bitmap, or that the picture
// cannot decode, changes nothing and answers false with the reason in error. bitmap
// receives what the bitmap's header and trailer say, for the finishing steps below.
bool LoadBMPImage(ViewerState &state, ImageView &view, const QString &path, BitmapKindData &bitmap, QString *error);
bool LoadTIFImage(ViewerState &state, ImageView &view, const QString &path, QString *error);
bool LoadJPGImage(ViewerState &state, ImageView &view, const QString &path, QString *error);

// Steps of the open road for picture files, once the picture's size is known:
// the TXI range (its range, scale texts and range panel) or the scale texts of the other
// pictures (from the calibration, or empty for palette units) ...
void ApplyPictureRange(ViewerState &state, ImageView &view, const BitmapKindData &bitmap);
// ... and, once the palette is applied, the row pass: rows of palette indices, the
// temperatures of TXI and calibrated bitmaps, and the inversion of a grey own palette
// that runs light to dark.
void RunPictureRowPass(ViewerState &state, ImageView &view, const BitmapKindData &bitmap);

