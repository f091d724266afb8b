#pragma once

#include <QString>

class ImageView;
struct ViewerState;

// Reads the TMP file at state.image.gImagePath, of either kind, into the current image
// and the windows: header texts, picture, temperatures with their extremes and stored
// shown range, status panels 4 and 5 and the range panel. A file that cannot be read
// changes nothing and answers false with the reason in error. name serves the loading
// caption.
bool LoadTMPImage(ViewerState &state, ImageView &view, const QString &name, QString *error);
