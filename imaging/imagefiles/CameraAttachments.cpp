/*
 * Loads a SIT file's sound and visible picture into the view, keeping each one's write failure
 * until both are taken.
 */
#include "imaging/imagefiles/CameraAttachments.h"

#include "imaging/imagefiles/AttachedVisual.h"
#include "imaging/imagefiles/AttachmentView.h"
#include "imaging/imagefiles/ImageSound.h"

#include <utility>

void CameraAttachments::loadImageSound(ViewerState &state, ImageView &, const SitImageData &image)
{
    m_soundNotWritten = LoadImageSound(state, m_view, image);
}

void CameraAttachments::loadEmbeddedVisual(ViewerState &state, ImageView &, const SitImageData &image,
                                           qint64 position)
{
    m_visibleNotWritten = LoadEmbeddedVisual(state, m_view, image, position);
}

void CameraAttachments::attachmentsTaken()
{
    // Both failures are cleared here, so the next image starts without them and the two are
    // reported in one message.
    const AttachmentFiles::WriteFailure sound = std::exchange(m_soundNotWritten, {});
    const AttachmentFiles::WriteFailure visible = std::exchange(m_visibleNotWritten, {});
    if (sound.happened() || visible.happened())
        m_view.tellNotPrepared(sound, visible);
}
