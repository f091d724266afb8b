#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// Turns camera sound notes into 16-bit mono PCM WAV files, and finds the WAV files that
// the sound embedding appended to image files. Works on bytes; knows no file or device.
namespace SoundNoteConversion {

// Cameras of format versions below 3.1 recorded at this rate whatever their notes say.
constexpr quint32 OldCameraRate = 2850;
constexpr double FirstRecordedRateVersion = 3.1;

// The format version as the separate-file converters read it: characters 6 to 8 of the
// image header's id, with "." as the decimal point.
double idVersionOfSeparateNote(QByteArrayView header);
// The format version as the thumbnail's record converter reads it: the digits and points
// among characters 5 to 10 of the id, joined, with "." as the decimal point.
float idVersionOfEmbeddedNote(QByteArrayView header);

bool isOldCamera(double version);
bool isOldCamera(float version); // compared in single precision: 3.1 is not old

// The WAV file made from a record that begins with the note's head and runs as far as the
// source goes: each 10-bit sample becomes v × 32. A count larger than the samples present
// is cut to them. Nothing when the record is no camera sound note or the sizes would not
// fit the WAV header.
std::optional<QByteArray> toWave(QByteArrayView record, bool oldCamera);
// The same at rate samples per second, or at the note's own rate when rate is 0.
std::optional<QByteArray> toWaveAtRate(QByteArrayView record, quint32 rate);

// The WAV file stored in an image file from a 1-based position to its end. Nothing when
// the position lies outside the file or no "RIFF" starts there.
std::optional<QByteArray> storedWave(QByteArrayView file, qint64 position);

} // namespace SoundNoteConversion
