#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The two-point calibration at the end of a calibrated bitmap (bfReserved1 "mm"): the last
// bfReserved2 bytes of the file, of which the first 18 are read as nine big-endian words.
// Word 5 and 6 are the palette indices of points 2 and 1, words 7 and 8 their temperatures
// in tenths of a kelvin (T = w / 10 − 273.2 °C).
struct CalibrationTrailer
{
    static constexpr int ReadLength = 18;
    static constexpr int FileHeaderSize = 14;

    int pixel1 = 0;
    int pixel2 = 0;
    float temp1 = 0; // °C
    float temp2 = 0;
    float tempAt0 = 0; // °C of palette index 0 and 255
    float tempAt255 = 0;

    // The calibration of a file of fileLength bytes whose trailer is trailerLength bytes
    // long and starts with trailerStart (at least ReadLength bytes). A trailer that is
    // shorter than 18 bytes or longer than the file behind its header, or whose two points
    // share one pixel value, gives nothing: the file is then a plain bitmap.
    static bool trailerLengthFits(qint64 trailerLength, qint64 fileLength);
    static std::optional<CalibrationTrailer> parse(QByteArrayView trailerStart);

    // (index − pixel1) × (temp2 − temp1) / (pixel2 − pixel1) + temp1.
    float temperatureOfIndex(int index) const;
};
