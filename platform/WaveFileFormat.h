#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// The sound format and the sample data of an uncompressed (PCM) WAV file.
struct WaveFileFormat
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = 0; // where the samples start in the file
    qint64 dataSize = 0; // bytes of samples present, at most what the data chunk declares

    // Reads the chunks of a RIFF/WAVE file; nothing, with the reason in *why, when the bytes
    // are not a PCM WAV file of 8, 16 or 32 bits.
    static std::optional<WaveFileFormat> read(QByteArrayView file, QString *why = nullptr);
};
