#pragma once

#include "platform/FrameImage.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The 38-byte entry ahead of each frame of a version-3.0 RTI recording: a 22-character
// time stamp, the camera range and the stored range in kelvin (little-endian floats). The
// stored range also spans the frame's lookup table.
struct RtiFrameEntry
{
    static constexpr int Size = 38;
    static constexpr int StampLength = 22;

    QString stamp;
    float camRangeLowK = 0;
    float camRangeHighK = 0;
    float storedLowK = 0;
    float storedHighK = 0;

    static std::optional<RtiFrameEntry> parse(QByteArrayView bytes); // at least Size bytes

    // Entry i = ((Khi − Klo) / 255 × i + Klo) × 10, rounded halves to even: pixel p becomes
    // tenths of a kelvin between the stored ends.
    FrameImage::LookupTable lookupTable() const;
};

// A 22-character frame stamp: the date is its first 10 characters, the time its last 11.
namespace RtiStamp {
QString dateOf(const QString &stamp);
QString timeOf(const QString &stamp);
} // namespace RtiStamp
