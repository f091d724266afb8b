#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The 14-byte file header at the start of a Windows bitmap (little-endian). The bitmap
// kinds that carry temperatures use its two reserved fields.
struct BitmapFileHeader
{
    static constexpr int Size = 14;
    static constexpr quint16 Signature = 0x4D42; // "BM"
    static constexpr qint16 CalibratedMark = 0x6D6D; // "mm" in bfReserved1

    quint16 bfType = 0;
    quint32 bfSize = 0;
    qint16 bfReserved1 = 0;
    qint16 bfReserved2 = 0;
    quint32 bfOffBits = 0;

    bool isCalibrated() const { return bfReserved1 == CalibratedMark; }

    // The header at the start of bytes; nothing when they are too short or do not start
    // with "BM".
    static std::optional<BitmapFileHeader> parse(QByteArrayView bytes);
};
