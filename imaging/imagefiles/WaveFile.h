#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// The 44-byte header of the WAV files made from camera sound notes: PCM, one channel,
// 16 bits per sample, little-endian. The samples follow it at byte 44.
namespace WaveFile {

constexpr int HeaderSize = 44;
constexpr int BytesPerSample = 2;
constexpr quint32 MaximumSampleCount = (0xFFFFFFFFu - 36u) / BytesPerSample;
constexpr quint32 MaximumRate = 0xFFFFFFFFu / BytesPerSample;

// The header for sampleCount samples at rate; empty when a size would not fit its 32-bit field.
QByteArray header(quint32 rate, quint32 sampleCount);

// Whether the bytes begin as a RIFF file does.
bool startsWithRiff(QByteArrayView bytes);

} // namespace WaveFile
