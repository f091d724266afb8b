#pragma once

#include "viewer/imagefiles/RtiFrameEntry.h"
#include "viewer/imagefiles/RtiRecording.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

struct RtiReadResult
{
    bool ok = false;
    QString error; // why the recording cannot be opened, for the user
    RtiRecording recording;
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
// present: a recording whose trailer, header or frames do not fit is refused whole.
namespace RtiFileReader {

constexpr int MaximumSide = 32767;

// Told the percentage of the progress bar once per frame read.
using FrameProgress = std::function<void(double percent)>;

RtiReadResult readFile(const QString &path, const FrameProgress &progress = {});
// The whole file as bytes; name serves the messages only.
RtiReadResult readBytes(QByteArrayView file, const QString &name, const FrameProgress &progress = {});

// The recording at path with only its first frame read (a thumbnail needs no more): the
// trailer and the start of the file, however long the recording.
RtiReadResult readFirstFrame(const QString &path);

// Frame n (from 1) of a version-3.0 recording read from path.
RtiVersion3FrameResult readVersion3Frame(const QString &path, const RtiRecording &recording, int frameNumber);

} // namespace RtiFileReader
