#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"

class PictureBuffer;
class WaveDevice;

// What the sound-note and visible-light procedures of the current image set on Viewer's
// windows, named after the controls they stand for. The main window implements it; tests
// use a recording fake.
class AttachmentView
{
public:
    virtual ~AttachmentView() = default;

    virtual WaveDevice &imageSoundDevice() = 0; // ViewPict.MMControl1
    virtual void setPlaySoundButtonVisible(bool visible) = 0; // MainMDI.btnPlaysound
    virtual void setEmbedSoundButtonVisible(bool visible) = 0; // MainMDI.btnEmbedSound

    virtual void setVisibleLightCommandsVisible(bool visible) = 0; // mnuView, mnuCopyVis, mnuMerge, btnViewVis
    virtual void setViewVisibleButtonLeft(int twips) = 0; // MainMDI.btnViewVis Left
    virtual void setSaveCompositeEnabled(bool enabled) = 0; // MainMDI.mnuSaveComposite
    virtual PictureBuffer &visiblePicture() = 0; // MainMDI.Picbuf3, 24 bits, 640 × 480
    virtual PictureBuffer &visibleLoadingBuffer() = 0; // MainMDI.Picbuf2

    // The working files of the image just opened that the system refused to write (the WAV of
    // its sound note, the JPEG of its visible-light picture; either may not have happened),
    // told to the user once for the open.
    virtual void tellNotPrepared(const AttachmentFiles::WriteFailure &sound,
                                 const AttachmentFiles::WriteFailure &visible) = 0;
};
