/*
 * Parses the 14-byte bitmap file header, rejecting short input or a missing "BM" before reading
 * any further field.
 */
#include "imaging/imagefiles/BitmapFileHeader.h"

#include <QtEndian>

std::optional<BitmapFileHeader> BitmapFileHeader::parse(QByteArrayView bytes)
{
    if (bytes.size() < Size)
        return std::nullopt;
    BitmapFileHeader header;
    const char *data = bytes.data();
    header.bfType = qFromLittleEndian<quint16>(data);
    if (header.bfType != Signature)
        return std::nullopt;
    header.bfSize = qFromLittleEndian<quint32>(data + 2);
    // The reserved words are read as signed, so bfReserved1 compares directly with the signed
    // CalibratedMark.
    header.bfReserved1 = qFromLittleEndian<qint16>(data + 6);
    header.bfReserved2 = qFromLittleEndian<qint16>(data + 8);
    header.bfOffBits = qFromLittleEndian<quint32>(data + 10);
    return header;
}
