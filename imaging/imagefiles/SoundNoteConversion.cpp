/*
 * Reads the format version from an image header's id in two ways, decides from it whether a camera
 * is old, and turns a camera sound note record into WAV bytes or cuts a stored WAV out of a file's
 * bytes. toWave only picks the rate and hands over to toWaveAtRate, which reads the note's head,
 * builds the WAV header through WaveFile and writes every sample behind it. Nothing here opens a
 * file; SoundNoteFiles feeds these functions.
 */
#include "imaging/imagefiles/SoundNoteConversion.h"

#include "imaging/imagefiles/CameraSoundNote.h"
#include "imaging/imagefiles/WaveFile.h"

#include "common/FileNumber.h"

#include <QString>
#include <QtEndian>

#include <algorithm>

namespace SoundNoteConversion {
namespace {

constexpr qint64 IdVersionOffset = 4; // characters 5 to 10 of the id
constexpr qint64 IdVersionLength = 6;

// Up to length characters from offset, cut at the end of the header; empty when the header ends at
// or before offset.
QString idCharacters(QByteArrayView header, qint64 offset, qint64 length)
{
    if (header.size() <= offset)
        return {};
    return QString::fromLatin1(header.sliced(offset, std::min(length, header.size() - offset)));
}

} // namespace

double idVersionOfSeparateNote(QByteArrayView header)
{
    // Offsets 5 to 7 are taken as they stand, with no filtering of other characters.
    return ParseFileNumber(idCharacters(header, 5, 3));
}

float idVersionOfEmbeddedNote(QByteArrayView header)
{
    QString digits;
    // Every character but digits and points is dropped, so id characters "3 .1  " join to "3.1".
    for (const QChar c : idCharacters(header, IdVersionOffset, IdVersionLength)) {
        if (c.isDigit() || c == QLatin1Char('.'))
            digits += c;
    }
    return float(ParseFileNumber(digits));
}

bool isOldCamera(double version)
{
    return version < FirstRecordedRateVersion;
}

bool isOldCamera(float version)
{
    // The limit is narrowed to float, so a float 3.1 compares equal and is not old; against the
    // double 3.1 it would be promoted to about 3.0999999 and count as old.
    return version < float(FirstRecordedRateVersion);
}

std::optional<QByteArray> toWave(QByteArrayView record, bool oldCamera)
{
    // Rate 0 makes toWaveAtRate take the note's own rate.
    return toWaveAtRate(record, oldCamera ? OldCameraRate : 0);
}

std::optional<QByteArray> toWaveAtRate(QByteArrayView record, quint32 rate)
{
    const std::optional<CameraSoundNote> note = CameraSoundNote::readHeader(record);
    if (!note)
        return std::nullopt;
    const quint32 count = note->samplesPresent(record);
    QByteArray wave = WaveFile::header(rate > 0 ? rate : note->rate, count);
    if (wave.isEmpty())
        return std::nullopt;
    // The samples are written in place behind the header; the qint64 keeps count × bytes per
    // sample from overflowing int.
    wave.resize(WaveFile::HeaderSize + qint64(count) * WaveFile::BytesPerSample);
    const auto *in = reinterpret_cast<const uchar *>(record.data()) + CameraSoundNote::HeaderSize;
    char *out = wave.data() + WaveFile::HeaderSize;
    // Each sample is scaled by 32 and stored little-endian as WAV needs, so 511 becomes 16352.
    for (quint32 i = 0; i < count; ++i, in += 2, out += 2)
        qToLittleEndian<qint16>(qint16(CameraSoundNote::sampleValue(in[0], in[1]) * 32), out);
    return wave;
}

std::optional<QByteArray> storedWave(QByteArrayView file, qint64 position)
{
    // Position 1 is the first byte and file.size() the last, so the slice is never empty.
    if (position < 1 || position > file.size())
        return std::nullopt;
    const QByteArrayView stored = file.sliced(position - 1);
    if (!WaveFile::startsWithRiff(stored))
        return std::nullopt;
    return stored.toByteArray();
}

} // namespace SoundNoteConversion
