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

// What the head of a record says, read without its elements: enough to find the next record
// and to know the frame's size before anything is asked of memory for it.
struct Head
{
    Parsed::Status status = Parsed::Status::Broken;
    qint64 size = 0; // bytes taken by the whole record (Frame and Empty)
    int width = 0;
    int height = 0;
    FrameImage::PixelType pixelType = FrameImage::PixelType::Unsigned16;
    QString problem;
};

// Reads the head at the start of bytes (HeadSize bytes, or fewer where the record ends);
// available is how many bytes the record may take from its start. A record that would not
// fit them is Broken.
Head parseHead(QByteArrayView bytes, qint64 available);

// Reads the record at the start of bytes; what follows it is left alone. A record that
// does not fit the bytes, or has an unknown type, dimension count or size, is Broken.
Parsed parse(QByteArrayView bytes);

// Bytes a frame record of this size and type takes.
qint64 sizeOf(int width, int height, FrameImage::PixelType type);

} // namespace FrameValueRecord
