#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The picture's size and layout from the header that follows a bitmap's file header: the
// Windows info header (40 bytes or more, little-endian) or the older 12-byte core header.
struct BitmapInfoHeader
{
    static constexpr int CoreSize = 12;
    static constexpr int InfoSize = 40;
    static constexpr quint32 Uncompressed = 0;
    static constexpr quint32 BitFields = 3;
    static constexpr quint32 AlphaBitFields = 6;

    quint32 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0; // negative for rows stored top first
    int bitCount = 0;
    quint32 compression = Uncompressed;

    // Nothing when the bytes are too few for the header they announce.
    static std::optional<BitmapInfoHeader> parse(QByteArrayView bytes);

    bool isUncompressed() const;
    // Bytes of the pixel rows of an uncompressed picture, each row padded to four bytes;
    // nothing for a compressed picture or a size that makes no picture.
    std::optional<qint64> pixelBytes() const;
};
