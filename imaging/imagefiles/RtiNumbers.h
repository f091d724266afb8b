#pragma once

#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

// Numbers of RTI recordings: little-endian, single and double precision as stored.
namespace RtiNumbers {

inline qint16 int16(QByteArrayView bytes, qint64 offset)
{
    return qFromLittleEndian<qint16>(bytes.data() + offset);
}

inline float single(QByteArrayView bytes, qint64 offset)
{
    const quint32 raw = qFromLittleEndian<quint32>(bytes.data() + offset);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

inline double doubleAt(QByteArrayView bytes, qint64 offset)
{
    const quint64 raw = qFromLittleEndian<quint64>(bytes.data() + offset);
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

// Tenths of a kelvin, or kelvin, to °C with the recordings' 273.2.
inline float tenthsToCelsius(double tenthsOfKelvin)
{
    return float(tenthsOfKelvin / 10.0 - 273.2);
}

inline float kelvinToCelsius(float kelvin)
{
    return float(double(kelvin) - 273.2);
}

} // namespace RtiNumbers
