#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// The 810-byte trailer at the end of an RTI recording of the trailer kind (little-endian):
// version, recording date, frame count and size, camera range, stored range (°C),
// emissivity and a 760-character comment area.
struct RtiTrailer
{
    static constexpr int Size = 810;
    static constexpr int CommentAreaLength = 760;
    static constexpr int ShortCommentLength = 700;
    static constexpr uchar ShortCommentMark = 0xA4; // "¤" after the 700th character

    float version = 0;
    QByteArray versionBytes; // the four bytes as stored
    double recordedAt = 0; // OLE Automation date: days since 30 December 1899
    int frameCount = 0;
    int width = 0;
    int height = 0;
    float camRangeLow = 0;
    float camRangeHigh = 0;
    float viewLow = 0;
    float viewHigh = 0;
    float emissivity = 0;
    QByteArray commentArea;

    static std::optional<RtiTrailer> parse(QByteArrayView bytes); // at least Size bytes

    bool hasStamps() const { return version == 2.1f; } // version 2.1
    bool isUnloadable() const; // version 5.0

    // The comment: the first 700 characters when the 701st is "¤", else all 760, blanks
    // trimmed at both ends.
    QString comment() const;
    // The recording time; none for a date out of range.
    std::optional<QDateTime> recordedDateTime() const;
    // The recording date as "mm/dd/yyyy" and its time as "h:nn:ss AM/PM"; empty texts for
    // a date out of range.
    QString dateText() const;
    QString timeText() const;
};
