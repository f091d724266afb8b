/*
 * Parses the core or Windows info header that follows the file header, and computes the pixel
 * bytes of an uncompressed picture.
 */
#include "imaging/imagefiles/BitmapInfoHeader.h"

#include <QtEndian>

std::optional<BitmapInfoHeader> BitmapInfoHeader::parse(QByteArrayView bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    const char *data = bytes.data();
    BitmapInfoHeader header;
    header.headerSize = qFromLittleEndian<quint32>(data);
    // Core header: 16-bit width and height at offsets 4 and 6 and the bit count at 10; compression
    // stays Uncompressed.
    if (header.headerSize == CoreSize && bytes.size() >= CoreSize) {
        header.width = qFromLittleEndian<quint16>(data + 4);
        header.height = qFromLittleEndian<quint16>(data + 6);
        header.bitCount = qFromLittleEndian<quint16>(data + 10);
        return header;
    }
    // Any other size below 40, or too few bytes, is rejected; larger sizes are read with the
    // 40-byte layout.
    if (header.headerSize < InfoSize || bytes.size() < InfoSize)
        return std::nullopt;
    header.width = qFromLittleEndian<qint32>(data + 4);
    header.height = qFromLittleEndian<qint32>(data + 8);
    header.bitCount = qFromLittleEndian<quint16>(data + 14);
    header.compression = qFromLittleEndian<quint32>(data + 16);
    return header;
}

bool BitmapInfoHeader::isUncompressed() const
{
    return compression == Uncompressed || compression == BitFields || compression == AlphaBitFields;
}

std::optional<qint64> BitmapInfoHeader::pixelBytes() const
{
    if (!isUncompressed() || width <= 0 || height == 0 || bitCount <= 0 || bitCount > 32)
        return std::nullopt;
    // Rows are padded to four bytes: width 321 at 24 bits gives (7704 + 31) / 32 × 4 = 964 bytes.
    const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
    // A negative height, for rows stored top first, counts by its absolute value.
    return rowBytes * qAbs(height);
}
