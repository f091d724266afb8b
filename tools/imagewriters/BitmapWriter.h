#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// An 8-bit palette bitmap with chosen reserved words and bytes behind the pixels: the
// plain, TXI and calibrated bitmap kinds. Colours are 0x00BBGGRR.
struct BitmapFileSpec
{
    int width = 64;
    int height = 48;
    std::array<quint32, 256> palette{}; // a grey ramp unless set
    std::vector<uchar> indices; // width × height, row-major, top row first; missing are 0
    std::int16_t reserved1 = 0;
    std::int16_t reserved2 = 0;
    QByteArray trailer; // appended behind the pixel rows

    BitmapFileSpec();
    uchar &indexAt(int x, int y);
};

namespace BitmapWriter {

std::array<quint32, 256> greyRamp(); // black first
std::array<quint32, 256> invertedGreyRamp(); // white first

// The TXI word of a temperature: tenths of a degree, a value v above 32767 folded into
// 32767 − v as the exports write it.
std::int16_t txiWord(double celsius);

// A calibration trailer of length bytes (at least 18): words 5 and 6 the pixel values of
// points 2 and 1, words 7 and 8 their temperatures in tenths of a kelvin, big-endian.
QByteArray calibrationTrailer(quint16 pixel2, quint16 pixel1, quint16 tenthsK2, quint16 tenthsK1, int length = 18);

QByteArray buildFile(const BitmapFileSpec &layout);
bool writeFile(const QString &path, const BitmapFileSpec &layout, QString *error = nullptr);

} // namespace BitmapWriter
