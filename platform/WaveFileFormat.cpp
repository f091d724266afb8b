/*
 * Parses a PCM WAV header from bytes in memory. It checks the RIFF header, walks the chunks until
 * the data chunk, takes the format from the "fmt " chunk met before it, and trims the sample bytes
 * to whole frames. Each refusal goes through refuse(), which sets *why only when given and returns
 * nothing.
 */
#include "platform/WaveFileFormat.h"

#include "common/PlatformMessage.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr qint64 RiffHeaderSize = 12;
constexpr qint64 ChunkHeaderSize = 8;
constexpr qint64 FormatChunkSize = 16;

quint32 read32(QByteArrayView bytes, qint64 offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

quint16 read16(QByteArrayView bytes, qint64 offset)
{
    return qFromLittleEndian<quint16>(bytes.data() + offset);
}

std::optional<WaveFileFormat> refuse(QString *why, PlatformMessage reason)
{
    if (why)
        *why = PlatformText(reason);
    return std::nullopt;
}

} // namespace

std::optional<WaveFileFormat> WaveFileFormat::read(QByteArrayView file, QString *why)
{
    if (file.size() < RiffHeaderSize || !file.startsWith(QByteArrayView("RIFF"))
        || file.sliced(8, 4) != QByteArrayView("WAVE"))
        return refuse(why, PlatformMessage::NotAWaveFile);

    WaveFileFormat format;
    bool haveFormat = false;
    qint64 offset = RiffHeaderSize;
    // The walk goes on while a whole chunk header fits; a chunk size running past the end ends it.
    while (offset + ChunkHeaderSize <= file.size()) {
        const QByteArrayView id = file.sliced(offset, 4);
        const qint64 size = read32(file, offset + 4);
        const qint64 body = offset + ChunkHeaderSize;
        if (id == QByteArrayView("fmt ")) {
            // The 16 bytes hold the format tag at 0 (1 is PCM), channels at 2, rate at 4 and bits
            // per sample at 14.
            if (size < FormatChunkSize || body + FormatChunkSize > file.size())
                return refuse(why, PlatformMessage::WaveFormatRecordBroken);
            if (read16(file, body) != 1)
                return refuse(why, PlatformMessage::WaveNotPcm);
            format.channels = read16(file, body + 2);
            format.sampleRate = int(std::min<quint32>(read32(file, body + 4), 0x7FFFFFFF));
            format.bitsPerSample = read16(file, body + 14);
            haveFormat = true;
        } else if (id == QByteArrayView("data")) {
            if (!haveFormat)
                return refuse(why, PlatformMessage::WaveSamplesBeforeFormat);
            format.dataOffset = body;
            format.dataSize = std::min(size, file.size() - body);
            break;
        }
        // A 9-byte chunk at offset 12 puts the next header at 12 + 8 + 9 + 1 = 30.
        offset = body + size + (size & 1); // chunks are padded to an even length
    }
    if (!haveFormat || format.dataOffset == 0)
        return refuse(why, PlatformMessage::WaveWithoutSamples);
    if (format.channels < 1 || format.sampleRate < 1
        || (format.bitsPerSample != 8 && format.bitsPerSample != 16 && format.bitsPerSample != 32))
        return refuse(why, PlatformMessage::WaveFormatUnplayable);
    // At least one channel and 8, 16 or 32 bits make frameSize at least 1: 2 channels of 16 bits
    // give 4, and 1001 data bytes become 1000.
    const qint64 frameSize = qint64(format.channels) * format.bitsPerSample / 8;
    format.dataSize -= format.dataSize % frameSize; // a torn last frame is not played
    return format;
}
