#pragma once

#include "imaging/imagefiles/AttachmentView.h"

#include "platform/PictureBuffer.h"

class MainMDI;

// The main window's side of the sound-note and visible-light procedures: its play, embed
// and view buttons, the visible-light menus and the composite saves, with the view
// window's wave device. It holds the visible-light picture (MainMDI.Picbuf3) and its
// loading buffer (MainMDI.Picbuf2), which the visible-light window, the clipboard copies
// and the composite take from it.
class MainMDIAttachments : public AttachmentView
{
public:
    MainMDIAttachments(MainMDI &frame, WaveDevice &imageSound) : m_frame(frame), m_imageSound(imageSound) {}

    WaveDevice &imageSoundDevice() override { return m_imageSound; }
    void setPlaySoundButtonVisible(bool visible) override;
    void setEmbedSoundButtonVisible(bool visible) override;
    void setVisibleLightCommandsVisible(bool visible) override;
    void setViewVisibleButtonLeft(int twips) override;
    void setSaveCompositeEnabled(bool enabled) override;
    PictureBuffer &visiblePicture() override { return Picbuf3; }
    PictureBuffer &visibleLoadingBuffer() override { return Picbuf2; }
    void tellNotPrepared(const AttachmentFiles::WriteFailure &sound,
                         const AttachmentFiles::WriteFailure &visible) override;

    PictureBuffer Picbuf3;
    PictureBuffer Picbuf2;

private:
    MainMDI &m_frame;
    WaveDevice &m_imageSound;
};
