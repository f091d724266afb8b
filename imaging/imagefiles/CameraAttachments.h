#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/imagefiles/SitAttachmentLoader.h"

class AttachmentView;

// The sound note and the visible-light picture of SIT files as Viewer handles them: the
// attachment loader that the open road hands to the SIT reader.
class CameraAttachments : public SitAttachmentLoader
{
public:
    explicit CameraAttachments(AttachmentView &view) : m_view(view) {}

    void loadImageSound(ViewerState &state, ImageView &view, const SitImageData &image) override;
    void loadEmbeddedVisual(ViewerState &state, ImageView &view, const SitImageData &image,
                            qint64 position) override;
    void attachmentsTaken() override;

private:
    AttachmentView &m_view;
    // The working files of the image being opened that could not be written, told together.
    AttachmentFiles::WriteFailure m_soundNotWritten;
    AttachmentFiles::WriteFailure m_visibleNotWritten;
};
