/*
 * Parses the two-point calibration at the end of a calibrated bitmap and maps palette indices
 * linearly to °C between those points.
 */
#include "imaging/imagefiles/CalibrationTrailer.h"

#include "common/BigEndian.h"

namespace {

int word(QByteArrayView bytes, int k)
{
    // Word k starts at byte 2k, so word 5 is read from bytes 10 and 11.
    return ReadBigEndian16(reinterpret_cast<const uchar *>(bytes.data()) + 2 * k);
}

float kelvinTenthsToCelsius(int tenths)
{
    // A word of 2982 gives 298.2 − 273.2 = 25.0 °C.
    return float(tenths / 10.0 - 273.2);
}

} // namespace

bool CalibrationTrailer::trailerLengthFits(qint64 trailerLength, qint64 fileLength)
{
    // With a 1000-byte file the trailer may be 18 to 986 bytes long.
    return trailerLength >= ReadLength && trailerLength <= fileLength - FileHeaderSize;
}

std::optional<CalibrationTrailer> CalibrationTrailer::parse(QByteArrayView trailerStart)
{
    if (trailerStart.size() < ReadLength)
        return std::nullopt;
    CalibrationTrailer calibration;
    calibration.pixel2 = word(trailerStart, 5);
    calibration.pixel1 = word(trailerStart, 6);
    // Equal pixel values would leave no slope and divide by zero in temperatureOfIndex.
    if (calibration.pixel1 == calibration.pixel2)
        return std::nullopt;
    calibration.temp2 = kelvinTenthsToCelsius(word(trailerStart, 7));
    calibration.temp1 = kelvinTenthsToCelsius(word(trailerStart, 8));
    calibration.tempAt0 = calibration.temperatureOfIndex(0);
    calibration.tempAt255 = calibration.temperatureOfIndex(255);
    return calibration;
}

float CalibrationTrailer::temperatureOfIndex(int index) const
{
    // Worked in double and stored as single.
    return float(double(index - pixel1) * (double(temp2) - double(temp1)) / double(pixel2 - pixel1) + temp1);
}
