/*
 * Reads the head of a camera "/IF" sound note and checks a whole file against the sample count its
 * head promises.
 */
#include "imaging/imagefiles/CameraSoundNote.h"

#include "common/BigEndian.h"

#include <algorithm>

namespace {

quint32 signedField(const uchar *bytes)
{
    // A field whose top bit is set reads as 0 in place of a value.
    return bytes[0] >= 128 ? 0 : ReadBigEndian32(bytes);
}

} // namespace

bool CameraSoundNote::hasSignature(QByteArrayView record)
{
    return record.startsWith(QByteArrayView("/IF"));
}

std::optional<CameraSoundNote> CameraSoundNote::readHeader(QByteArrayView record)
{
    if (record.size() < HeaderSize || !hasSignature(record))
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(record.data());
    CameraSoundNote note;
    note.rate = signedField(bytes + RateOffset);
    note.count = signedField(bytes + CountOffset);
    return note;
}

bool CameraSoundNote::isWholeNote(QByteArrayView file)
{
    const std::optional<CameraSoundNote> note = readHeader(file);
    // A file may hold fewer samples than promised but not more: a count of 100 allows at most 242
    // bytes.
    return note && file.size() <= HeaderSize + SampleSize * qint64(note->count);
}

quint32 CameraSoundNote::samplesPresent(QByteArrayView record) const
{
    // A dangling odd byte is not counted, and a record shorter than its head counts as 0.
    const qint64 words = std::max<qint64>(0, (record.size() - HeaderSize) / SampleSize);
    return quint32(std::min<qint64>(words, count));
}
