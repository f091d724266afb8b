#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// One radiometric frame from a BIN raw file, ready to be applied to the current image.
struct BinImageData
{
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    std::vector<float> temps; // Width × Height, row-major, °C
    float dataMin = 9999.9f; // over every pixel
    float dataMax = -9999.9f;
};

struct BinReadResult
{
    bool ok = false;
    QString error; // why the file cannot be opened, for the user
    BinImageData image;
};

// A BIN raw file: no header, 240 rows of 320 signed 16-bit little-endian values in tenths
// of a kelvin (T = v / 10 − 273.2 °C). Bytes behind the frame are not read.
namespace BinFileReader {

constexpr qint64 FrameSize = qint64(BinImageData::Width) * BinImageData::Height * 2;

float temperature(qint16 tenthsOfKelvin);

BinReadResult readFile(const QString &path);
// The whole file as bytes; name serves the messages only.
BinReadResult readBytes(QByteArrayView file, const QString &name);

} // namespace BinFileReader
