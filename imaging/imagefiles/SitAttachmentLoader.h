#pragma once

#include "imaging/imagefiles/SitImageData.h"

class ImageView;
struct ViewerState;

// The sound note and the visible-light picture that a SIT file may carry. The SIT reader
// hands them on through this seam; without a loader the image opens without them.
class SitAttachmentLoader
{
public:
    virtual ~SitAttachmentLoader() = default;
    // The sound as the header and format version describe it (image.soundSource).
    virtual void loadImageSound(ViewerState &state, ImageView &view, const SitImageData &image) = 0;
    // The JPEG at the 1-based position (0: none) of a version-4 file.
    virtual void loadEmbeddedVisual(ViewerState &state, ImageView &view, const SitImageData &image,
                                    qint64 position) = 0;
    // Every attachment of the image was taken: what went wrong may now be told once.
    virtual void attachmentsTaken() {}
};
