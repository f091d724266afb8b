#pragma once

#include "imaging/imagefiles/RtiFrameEntry.h"
#include "imaging/imagefiles/RtiRecording.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

struct RtiReadResult
{
    bool ok = false;
    QString error; // why the recording cannot be opened, for the user
    RtiRecording recording;
};

// One frame of a trailer-kind recording, read from the file when it is shown.
struct RtiStoredFrameResult
{
    bool ok = false;
    QString error;
    FrameImage frame;
    QString stamp; // version 2.1 only
};

// One frame of a version-3.0 recording, read from the file when it is shown.
struct RtiVersion3FrameResult
{
    bool ok = false;
    QString error;
    RtiFrameEntry entry;
    FrameImage frame; // the values as stored, before the lookup table
};

// RTI recordings of both kinds. Every size, count and record is checked against the bytes
// present: a recording whose trailer, header or frames do not fit is refused whole. Frames
// are read from the file one at a time when shown, never the whole recording: a recording
// longer than memory opens like any other. What memory must hold at once is one frame, so a
// frame may have at most MaximumFramePixels pixels (4096 × 4096); a recording of larger
// frames is refused with its size and that limit before anything is read for it.
namespace RtiFileReader {

constexpr int MaximumSide = 32767;
constexpr qint64 MaximumFramePixels = qint64(4096) * 4096;

// Told the percentage of the progress bar once per frame read.
using FrameProgress = std::function<void(double percent)>;

RtiReadResult readFile(const QString &path, const FrameProgress &progress = {});
// The whole file as bytes; name serves the messages only.
RtiReadResult readBytes(QByteArrayView file, const QString &name, const FrameProgress &progress = {});
// Frame n (from 1) of a trailer-kind recording that readBytes read from file.
RtiStoredFrameResult storedFrameOf(QByteArrayView file, const RtiRecording &recording, int frameNumber);

// Frame n (from 1) of a trailer-kind recording read from path.
RtiStoredFrameResult readStoredFrame(const QString &path, const RtiRecording &recording, int frameNumber);

// Frame n (from 1) of a version-3.0 recording read from path.
RtiVersion3FrameResult readVersion3Frame(const QString &path, const RtiRecording &recording, int frameNumber);

} // namespace RtiFileReader
