/*
 * Builds the 44-byte WAV header field by field and recognises RIFF data.
 */
#include "imaging/imagefiles/WaveFile.h"

#include <QtEndian>

namespace WaveFile {
namespace {

void put32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

void put16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}

void putText(QByteArray &bytes, int offset, const char (&text)[5])
{
    // Copies the four letters without the literal's terminating NUL.
    bytes.replace(offset, 4, text, 4);
}

} // namespace

QByteArray header(quint32 rate, quint32 sampleCount)
{
    // The caps keep dataSize + 36 and rate × 2 within 32 bits.
    if (sampleCount > MaximumSampleCount || rate > MaximumRate)
        return {};
    const quint32 dataSize = sampleCount * BytesPerSample;
    QByteArray bytes(HeaderSize, '\0');
    putText(bytes, 0, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 1000 samples give dataSize 2000 and
    // 2036 here.
    put32(bytes, 4, dataSize + 36);
    putText(bytes, 8, "WAVE");
    putText(bytes, 12, "fmt ");
    put32(bytes, 16, 16);
    put16(bytes, 20, 1); // PCM
    put16(bytes, 22, 1); // one channel
    put32(bytes, 24, rate);
    // Bytes per second: 8000 Hz gives 16000.
    put32(bytes, 28, rate * BytesPerSample);
    put16(bytes, 32, BytesPerSample);
    put16(bytes, 34, 16);
    putText(bytes, 36, "data");
    put32(bytes, 40, dataSize);
    return bytes;
}

bool startsWithRiff(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView("RIFF"));
}

} // namespace WaveFile
