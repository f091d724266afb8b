/*
 * Stands in for the main window's sound and visible-light controls. It stores what each call set,
 * so a test can read it afterwards.
 */
#pragma once

#include "imaging/imagefiles/AttachmentView.h"

#include "platform/PictureBuffer.h"
#include "platform/testing/FakeWaveDevice.h"

#include <optional>
#include <utility>
#include <vector>

// Records what the sound and visible-light procedures leave on the main window.
class FakeAttachmentView : public AttachmentView
{
public:
    // Tests reach the fake wave device through this field to see what playback was asked of it.
    WaveDevice &imageSoundDevice() override { return device; }
    void setPlaySoundButtonVisible(bool visible) override { playButton = visible; }
    void setEmbedSoundButtonVisible(bool visible) override { embedButton = visible; }
    void setVisibleLightCommandsVisible(bool visible) override { visibleLightCommands = visible; }
    void setViewVisibleButtonLeft(int twips) override { viewButtonLeft = twips; }
    void setSaveCompositeEnabled(bool enabled) override { saveComposite = enabled; }
    PictureBuffer &visiblePicture() override { return picbuf3; }
    PictureBuffer &visibleLoadingBuffer() override { return picbuf2; }
    void tellNotPrepared(const AttachmentFiles::WriteFailure &sound, const AttachmentFiles::WriteFailure &visible) override
    {
        told.push_back({sound, visible});
    }

    FakeWaveDevice device; // ViewPict.MMControl1
    PictureBuffer picbuf3, picbuf2;
    // Each of these stays empty until its setter is called, so a test can tell a control never
    // touched from one set to false.
    std::optional<bool> playButton, embedButton, visibleLightCommands, saveComposite;
    std::optional<int> viewButtonLeft;
    // Each failure report is appended in order, as a pair of the sound failure and then the
    // visible failure.
    std::vector<std::pair<AttachmentFiles::WriteFailure, AttachmentFiles::WriteFailure>> told; // sound, visible
};
