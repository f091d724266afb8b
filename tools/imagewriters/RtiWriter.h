#pragma once

#include "tools/imagewriters/FrameRecordWriter.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// An RTI recording of the trailer kind: frame records from the start of the file (each
// after a 22-character stamp when the version is 2.1), then the 810-byte trailer.
struct RtiTrailerRecordingSpec
{
    float version = 2.1f;
    double recordedAt = 39146.5625; // OLE date: 5 March 2007, 1:30:00 PM
    int width = 4;
    int height = 3;
    float camRangeLow = -20; // °C
    float camRangeHigh = 120;
    float viewLow = 15; // stored range, °C
    float viewHigh = 40;
    float emissivity = 0.95f;
    QByteArray commentArea; // up to 760 bytes, padded with blanks
    std::vector<std::optional<FrameValues>> frames; // nullopt: an empty record
    std::vector<QByteArray> stamps; // version 2.1: one per frame, 22 characters
    std::optional<int> frameCount; // written instead of frames.size()
    QByteArray trailerTail = QByteArray(10, '\0'); // bytes 800..809
};

// An RTI recording of the version-3.0 kind: an 800-byte header, then per frame a 38-byte
// entry and its record.
struct RtiVersion3Frame
{
    QByteArray stamp = "03/05/2007  1:30:00 PM"; // 22 characters
    float camRangeLowK = 253.2f;
    float camRangeHighK = 393.2f;
    float storedLowK = 250.0f; // also the lookup table's ends
    float storedHighK = 505.0f;
    FrameValues values;
};

struct RtiVersion3RecordingSpec
{
    int depth = 8;
    int width = 4;
    int height = 3;
    float emissivity = 0.95f;
    std::vector<RtiVersion3Frame> frames;
    std::optional<int> frameCount; // written instead of frames.size()
};

namespace RtiWriter {

QByteArray buildTrailerKind(const RtiTrailerRecordingSpec &layout);
QByteArray buildVersion3(const RtiVersion3RecordingSpec &layout);
bool writeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace RtiWriter
