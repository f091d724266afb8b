#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"

#include <QString>
#include <QtGlobal>

class AttachmentView;
class PictureBuffer;
struct SitImageData;
struct ViewerState;

// The visible-light picture attached to a SIT file, taken out into a working JPEG in the
// private temporary folder and loaded stretched to 640 × 480 at 24 bits per pixel. The
// loading buffer is used for nothing else and is left empty.

struct EmbeddedVisualOutcome
{
    bool hasVisible = false; // gHasVisible: a JPEG was found and written
    int viewButtonLeft = 0; // btnViewVis Left, twips
    AttachmentFiles::WriteFailure notWritten; // the JPEG that the system refused to write
};

// For the image being opened (MainMDI.Picbuf3 and its loading buffer MainMDI.Picbuf2): the
// picture becomes black 640 × 480 in any case, then receives the JPEG when the attachment
// code carries one; the stretched picture is saved back over "SONVISTA.JPG". A JPEG that
// cannot be read leaves the picture black but still counts as found.
EmbeddedVisualOutcome LoadEmbeddedVisualPicture(const QString &imagePath, int attachmentCode, qint64 position,
                                                PictureBuffer &picture, PictureBuffer &loading);

// For a browser thumbnail (LoadIMG.Picbuf5 and its loading buffer LoadIMG.Picbuf4): true when
// a JPEG was found at the 1-based position and written to "SONVISTA2.JPG"; only then does the
// picture change.
bool LoadVisualThumb(const QString &path, qint64 position, PictureBuffer &picture, PictureBuffer &loading);

// The visible-light picture of the image being opened (format version 4.0 or above), at the
// 1-based position the SIT reader found (0: none): gHasVisible, the main window's picture,
// its view button, the visible-light commands and the composite saves follow it. Answers the
// JPEG that the system refused to write, if any.
AttachmentFiles::WriteFailure LoadEmbeddedVisual(ViewerState &state, AttachmentView &view, const SitImageData &image, qint64 position);
