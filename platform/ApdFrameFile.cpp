/*
 * Reads one frame file into a FrameImage, refusing it with a message for the user at the first
 * check that fails. The file must open, be no longer than a 16-bit frame of the asked size, have a
 * head that parses, be exactly as long as that head says and match the asked width and height.
 * Only then are the values read, into the caller's memory where given.
 */
#include "platform/ApdFrameFile.h"

#include "common/PlatformMessage.h"
#include "platform/FrameValueRecord.h"
#include "platform/RegularFile.h"

#include <QtEndian>

#include <optional>
#include <utility>
#include <vector>

namespace ApdFrameFile {
namespace {

// ok stays false from its default, and missing stays false unless the caller sets it afterwards.
ApdReadResult refused(const QString &path, const QString &why)
{
    ApdReadResult result;
    result.error = PlatformText(PlatformMessage::FrameFileNotShown, {path, why});
    return result;
}

// The elements behind the head, little-endian as the file holds them, in memory.
std::optional<std::vector<quint16>> readValues(const RegularFile &file, const FrameValueRecord::Head &head,
                                               std::vector<quint16> memory)
{
    // The product is taken in size_t so that it cannot overflow int. For example, 640 × 480 gives
    // 307200 values.
    const std::size_t count = std::size_t(head.width) * std::size_t(head.height);
    if (head.pixelType == FrameImage::PixelType::Unsigned8) {
        std::vector<uchar> bytes(count);
        // 8-bit values are read as bytes first and then widened one per element. assign reuses the
        // given vector's capacity.
        if (!file.readExactly(FrameValueRecord::HeadSize, reinterpret_cast<char *>(bytes.data()), qint64(count)))
            return std::nullopt;
        memory.assign(bytes.begin(), bytes.end());
        return memory;
    }
    std::vector<quint16> values = std::move(memory);
    // resize keeps the given capacity, so a reused frame of the same size allocates nothing. The
    // read then overwrites every element, so nothing needs clearing.
    values.resize(count);
    if (!file.readExactly(FrameValueRecord::HeadSize, reinterpret_cast<char *>(values.data()), qint64(2 * count)))
        return std::nullopt;
    // Swaps in place. 307200 values were read as 614400 bytes; on a little-endian host this
    // changes nothing.
    qFromLittleEndian<quint16>(values.data(), qsizetype(count), values.data());
    return values;
}

} // namespace

ApdReadResult readFile(const QString &path, int width, int height, std::vector<quint16> memory)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok()) {
        ApdReadResult result = refused(path, file.errorText());
        // Lets the caller tell an absent file from one that exists but cannot be read.
        result.missing = file.missing();
        return result;
    }
    // A frame of the largest size fits well below this; anything longer is not a frame file.
    const qint64 longest = FrameValueRecord::sizeOf(width, height, FrameImage::PixelType::Unsigned16);
    // The bound is the 16-bit size, so an 8-bit file passes here too. Its exact length is checked
    // against the head below.
    if (file.size() > longest)
        return refused(path, PlatformText(PlatformMessage::FrameFileTooLong, {QString::number(width), QString::number(height)}));
    // The head says what the file holds; the values are then read straight into the frame.
    const FrameValueRecord::Head head =
        FrameValueRecord::parseHead(file.readAt(0, FrameValueRecord::HeadSize), file.size());
    if (head.status == FrameValueRecord::Parsed::Status::Empty)
        return refused(path, PlatformText(PlatformMessage::FrameFileEmpty));
    if (head.status == FrameValueRecord::Parsed::Status::Broken)
        return refused(path, head.problem);
    // Catches bytes lying behind the record, which the head's own length does not cover.
    if (head.size != file.size())
        return refused(path, PlatformText(PlatformMessage::FrameFileHoldsMore));
    if (head.width != width || head.height != height)
        return refused(path, PlatformText(PlatformMessage::FrameFileOtherSize,
                                          {QString::number(head.width), QString::number(head.height),
                                           QString::number(width), QString::number(height)}));
    std::optional<std::vector<quint16>> values = readValues(file, head, std::move(memory));
    if (!values)
        return refused(path, PlatformText(PlatformMessage::FrameRecordCutShort));
    ApdReadResult result;
    result.ok = true;
    result.frame = FrameImage(width, height, head.pixelType, std::move(*values));
    return result;
}

} // namespace ApdFrameFile
