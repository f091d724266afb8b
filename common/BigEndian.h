#pragma once

#include <QtEndian>
#include <QtGlobal>

// Numbers inside camera headers are big-endian, whatever the machine.

inline quint16 ReadBigEndian16(const uchar *bytes)
{
    return qFromBigEndian<quint16>(bytes);
}

inline quint32 ReadBigEndian32(const uchar *bytes)
{
    return qFromBigEndian<quint32>(bytes);
}

// The signed 16-bit reading used for raw pixel values and the emissivity field.
inline qint16 ReadBigEndianSigned16(const uchar *bytes)
{
    return qFromBigEndian<qint16>(bytes);
}

inline void WriteBigEndian16(uchar *bytes, quint16 value)
{
    qToBigEndian<quint16>(value, bytes);
}

inline void WriteBigEndian32(uchar *bytes, quint32 value)
{
    qToBigEndian<quint32>(value, bytes);
}
