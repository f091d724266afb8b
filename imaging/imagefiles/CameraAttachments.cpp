#include "imaging/imagefiles/CameraAttachments.h"

#include "imaging/imagefiles/AttachedVisual.h"
#include "imaging/imagefiles/ImageSound.h"

void CameraAttachments::loadImageSound(ViewerState &state, ImageView &, const SitImageData &image)
{
    LoadImageSound(state, m_view, image);
}

void CameraAttachments::loadEmbeddedVisual(ViewerState &state, ImageView &, const SitImageData &image,
                                           qint64 position)
{
    LoadEmbeddedVisual(state, m_view, image, position);
}
