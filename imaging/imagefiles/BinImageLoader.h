#pragma once

#include <QString>

class ImageView;
struct ViewerState;

// Reads the BIN raw file at state.image.gImagePath into the current image as a SIT-like
// image: type 3, the SIT half of the range set (its own minimum and maximum for both the
// image range and the stored range), the range panel. The path stays the file's own, so
// nothing later takes a SIT file of the same name for this image. A file that cannot be
// read changes nothing and answers false with the reason in error.
bool LoadBINImage(ViewerState &state, ImageView &view, const QString &path, QString *error);
