#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The 42-byte head of a camera sound note ("/IF" record): sample rate and sample count,
// big-endian, followed by the samples, one 16-bit word each carrying a 10-bit value.
struct CameraSoundNote
{
    static constexpr qint64 HeaderSize = 42;
    static constexpr int RateOffset = 8;
    static constexpr int CountOffset = 38;
    static constexpr int SampleSize = 2;

    quint32 rate = 0; // samples per second, as the note says
    quint32 count = 0; // samples, as the note says; may promise more than the record holds

    // Whether the record begins with exactly "/IF".
    static bool hasSignature(QByteArrayView record);

    // The head of a record that begins with "/IF" and holds the whole head; nothing otherwise.
    // A rate or count whose first byte is 128 or more does not fit the camera's signed
    // field and reads as 0.
    static std::optional<CameraSoundNote> readHeader(QByteArrayView record);

    // Whether a whole file is a sound note as the camera writes them: its head, then no more
    // bytes than its samples fill (fewer when the count promises more than the file kept).
    static bool isWholeNote(QByteArrayView file);

    // The samples the record really holds behind its head, at most count.
    quint32 samplesPresent(QByteArrayView record) const;

    // The 10-bit value of one sample word: the first byte and the top two bits of the second.
    static int sampleValue(uchar first, uchar second) { return first * 4 + (second >> 6); }
};
