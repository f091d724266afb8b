#pragma once

#include <QString>

class ImageView;
class SitAttachmentLoader;
struct SitImageData;
struct ViewerState;

// Reads the SIT file at state.image.gImagePath into the current image and the windows:
// header texts, picture, calibration, temperatures with their extremes and stored shown
// range, attachments, status panels 4 and 5 and the range panel. A file that cannot be
// read changes nothing and answers false with the reason in error. name serves the
// loading caption.
bool LoadSITImage(ViewerState &state, ImageView &view, const QString &name, SitAttachmentLoader *attachments,
                  QString *error);

// Applies what the reader took from the file (the part of LoadSITImage after the read).
void ApplySitImage(ViewerState &state, ImageView &view, SitImageData &&image, SitAttachmentLoader *attachments);
