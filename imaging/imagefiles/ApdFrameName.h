#pragma once

#include <QString>

// Where frame n of a recording is kept as its own APD frame file: beside the recording,
// named after it without its extension, "-", n − 1 with at least three digits, ".APD"
// (frame 1 of REC1.RTI is REC1-000.APD, frame 1001 REC1-1000.APD).
namespace ApdFrameName {

QString fileNameFor(const QString &recordingPath, int frameNumber);

// The full path the frame file has under that name in the recording's folder.
QString pathFor(const QString &recordingPath, int frameNumber);

// The frame file's real path, found in the recording's folder whatever the case of its
// letters; empty when there is none.
QString findFor(const QString &recordingPath, int frameNumber);

} // namespace ApdFrameName
