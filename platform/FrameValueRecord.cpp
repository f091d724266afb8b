/*
 * Reads one frame value record from a byte buffer. parseHead checks the type word, the dimension
 * count and both sides, and works out the record's full length with sizeOf before anything is
 * allocated for the frame. parse runs parseHead on at most the first HeadSize bytes, with the
 * whole buffer's length as the room available, then copies the elements into a FrameImage. An
 * empty record takes just its 2-byte type word, and every failure comes back as a Broken result
 * that carries a message and a size of 0.
 */
#include "platform/FrameValueRecord.h"

#include "common/PlatformMessage.h"

#include <QtEndian>

#include <algorithm>

namespace FrameValueRecord {
namespace {

// Reads a little-endian word at offset; each caller has already checked that the bytes reach that
// far.
quint16 word(QByteArrayView bytes, qint64 offset)
{
    return qFromLittleEndian<quint16>(bytes.data() + offset);
}

qint32 longWord(QByteArrayView bytes, qint64 offset)
{
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

// A Broken result with only its message; size stays 0, so nothing can step past it.
Parsed broken(const QString &problem)
{
    Parsed parsed;
    parsed.problem = problem;
    return parsed;
}

} // namespace

// A 20-byte head and then the elements: 3 × 2 values of 16 bits take 20 + 3·2·2 = 32 bytes, and of
// 8 bits 26. Sides are at most MaximumSide, so the product fits in qint64.
qint64 sizeOf(int width, int height, FrameImage::PixelType type)
{
    const qint64 elementSize = type == FrameImage::PixelType::Unsigned8 ? 1 : 2;
    return HeadSize + qint64(width) * qint64(height) * elementSize;
}

Head parseHead(QByteArrayView bytes, qint64 available)
{
    Head head;
    const auto broken = [&head](const QString &problem) {
        head.problem = problem;
        return head;
    };
    // Worded only for a record that is cut short: a frame step reads a head every time.
    const auto cutShort = [] { return PlatformText(PlatformMessage::FrameRecordCutShort); };
    // Only the type word is needed first, because an empty record is just those 2 bytes and must
    // be accepted before the full head is asked for.
    if (bytes.size() < 2 || available < 2)
        return broken(cutShort());
    const quint16 type = word(bytes, 0);
    if (type == EmptyType) {
        head.status = Parsed::Status::Empty;
        head.size = 2;
        return head;
    }
    if (type != Bytes8Type && type != Words16Type && type != Integers16Type)
        return broken(PlatformText(PlatformMessage::FrameRecordUnknownType, {QStringLiteral("%1").arg(type, 4, 16, QLatin1Char('0'))}));
    if (bytes.size() < HeadSize || available < HeadSize)
        return broken(cutShort());
    if (word(bytes, 2) != 2)
        return broken(PlatformText(PlatformMessage::FrameRecordNotTwoDimensional));
    // The element counts of the two dimensions sit at offsets 4 and 12; the lower bounds at 8 and
    // 16 are not read.
    const qint32 width = longWord(bytes, 4);
    const qint32 height = longWord(bytes, 12);
    if (width < 1 || height < 1 || width > MaximumSide || height > MaximumSide)
        return broken(PlatformText(PlatformMessage::FrameRecordSize, {QString::number(width), QString::number(height)}));
    // Tenths of a kelvin are never negative, so the recording software's signed integers
    // read the same as unsigned ones.
    head.pixelType = type == Bytes8Type ? FrameImage::PixelType::Unsigned8 : FrameImage::PixelType::Unsigned16;
    head.size = sizeOf(width, height, head.pixelType);
    // The whole record must fit in what is available, so parse can copy count elements after the
    // head without any further check.
    if (available < head.size)
        return broken(cutShort());
    head.status = Parsed::Status::Frame;
    head.width = width;
    head.height = height;
    return head;
}

Parsed parse(QByteArrayView bytes)
{
    // Only the head's bytes go in as bytes, but the full length goes in as available, which is
    // what the size check needs.
    const Head head = parseHead(bytes.first(std::min<qsizetype>(bytes.size(), HeadSize)), bytes.size());
    if (head.status == Parsed::Status::Broken)
        return broken(head.problem);
    Parsed parsed;
    parsed.status = head.status;
    parsed.size = head.size;
    if (head.status == Parsed::Status::Empty)
        return parsed;

    const int width = head.width;
    const int height = head.height;
    const auto pixelType = head.pixelType;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    const char *elements = bytes.data() + HeadSize;
    // Made straight from the elements, without clearing them first.
    auto values = [&]() -> std::vector<quint16> {
        if (pixelType == FrameImage::PixelType::Unsigned8) {
            const auto *first = reinterpret_cast<const uchar *>(elements);
            return std::vector<quint16>(first, first + count);
        }
        // Going through quint16_le turns each little-endian element into native order as the
        // vector is built.
        const auto *first = reinterpret_cast<const quint16_le *>(elements);
        return std::vector<quint16>(first, first + count);
    }();
    parsed.frame = FrameImage(width, height, pixelType, std::move(values));
    return parsed;
}

} // namespace FrameValueRecord
