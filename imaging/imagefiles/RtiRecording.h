#pragma once

#include "imaging/imagefiles/RtiTrailer.h"

#include "platform/FrameImage.h"

#include <QString>

#include <vector>

// Everything read from one RTI recording: the recording state that the frame renderers
// work from. A fresh one is made for every read, so nothing of an earlier recording stays.
struct RtiRecording
{
    enum class Kind {
        Trailer, // frames from the start of the file, data in the 810-byte trailer
        Version3, // 800-byte header, then frame entries and records of one stride
    };
    static constexpr int Version3HeaderSize = 800;

    Kind kind = Kind::Trailer;
    float version = 0; // 3.0 for the version-3.0 kind, else the trailer's
    RtiTrailer trailer; // trailer kind
    int width = 0;
    int height = 0;
    int frameCount = 0; // frames that can be shown; 0 for a version-5.0 trailer
    float emissivity = 0;

    // Trailer kind: where the value record of frame i + 1 starts in the file, in element i;
    // an empty record keeps its slot, as NoFrame. The frames are read from the file when
    // shown, so a recording of any length takes no more memory than one frame.
    static constexpr qint64 NoFrame = -1;
    std::vector<qint64> frameOffsets;
    // Version 2.1: the stamp of frame i + 1 in element i.
    std::vector<QString> stamps;

    // Version-3.0 kind.
    int depth = 0; // bit depth of the frame values
    qint64 stride = 0; // bytes of one frame entry and record
    float storedLow = 0; // °C: frame 1's stored range
    float storedHigh = 0;

    // Texts shown for the recording: comment (empty for the version-3.0 kind), recording
    // date and time (trailer kind).
    QString comment;
    QString date;
    QString time;

    // The start of frame n (from 1) in a version-3.0 recording.
    qint64 version3FrameOffset(int frameNumber) const
    {
        return Version3HeaderSize + qint64(frameNumber - 1) * stride;
    }
};
