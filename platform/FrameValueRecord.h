#pragma once

#include "platform/FrameImage.h"

#include <QByteArrayView>
#include <QString>

// The self-describing value a recording program writes for one frame, all numbers
// little-endian:
//   type word (16 bits): 0 empty, 0x2011 8-bit elements, 0x2012 16-bit elements, or 0x2002
//   16-bit elements as the camera's recording software writes them (arrays of integers);
//   number of dimensions (16 bits): 2;
//   per dimension, columns first, then rows: element count and lower bound (32 bits each);
//   the elements, the column running fastest.
// RTI recordings hold a run of these; an APD frame file holds exactly one.
namespace FrameValueRecord {

constexpr quint16 EmptyType = 0;
constexpr quint16 Bytes8Type = 0x2011;
constexpr quint16 Words16Type = 0x2012;
constexpr quint16 Integers16Type = 0x2002;
constexpr int HeadSize = 2 + 2 + 2 * (4 + 4);
constexpr int MaximumSide = 32767;

struct Parsed
{
    enum class Status { Frame, Empty, Broken };
    Status status = Status::Broken;
    FrameImage frame; // when status is Frame
    qint64 size = 0; // bytes taken by the record (Frame and Empty)
    QString problem; // why a Broken record cannot be read, for messages
};

// Reads the record at the start of bytes; what follows it is left alone. A record that
// does not fit the bytes, or has an unknown type, dimension count or size, is Broken.
Parsed parse(QByteArrayView bytes);

// Bytes a frame record of this size and type takes.
qint64 sizeOf(int width, int height, FrameImage::PixelType type);

} // namespace FrameValueRecord
