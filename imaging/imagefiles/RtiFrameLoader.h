#pragma once

#include "imaging/imagefiles/FrameRenderer.h"
#include "imaging/imagefiles/RtiRecording.h"

#include <QString>

#include <optional>

// One recording frame made ready to show, with what it sets besides the picture.
struct RtiFrameLoad
{
    bool ok = false;
    QString error; // why the frame cannot be shown; the previous frame stays
    RenderedFrame rendered;
    float dataMin = 0; // the frame's own extremes, °C (stored frames only)
    float dataMax = 0;
    float viewLow = 0; // the range the frame is shown with, °C
    float viewHigh = 0;
    std::optional<QString> date; // the frame's stamp, when it has one
    std::optional<QString> time;
    std::optional<float> camRangeLow; // version-3.0 frames carry their camera range
    std::optional<float> camRangeHigh;
};

// The two sources of a recording's frames: the recording file itself, read frame by frame
// when shown, and the APD frame files beside it.
namespace RtiFrameLoader {

// Frame n (from 1) of the recording at path, read from the file as its kind lays it out,
// shown over the stored range. Equal extremes are widened to min … min + 5.
RtiFrameLoad loadStoredFrame(const QString &path, const RtiRecording &recording, int frameNumber);

// Frame n (from 1) read from its APD frame file, which must hold a frame of the recording's
// size, with its own extremes; rendering it is left to the caller, into memory it has. The
// values are read into memory, an earlier frame's values, where it is given.
struct ApdFrameRead
{
    bool ok = false;
    QString error; // why the frame cannot be shown; the previous frame stays
    FrameImage frame;
    FrameRenderer::Extremes extremes; // °C
};
ApdFrameRead readApdFrame(const QString &recordingPath, const RtiRecording &recording, int frameNumber,
                          std::vector<quint16> memory = {});

} // namespace RtiFrameLoader
