#include "platform/ApdFrameFile.h"

#include "common/PlatformMessage.h"
#include "platform/FrameValueRecord.h"
#include "platform/RegularFile.h"

#include <utility>

namespace ApdFrameFile {
namespace {

ApdReadResult refused(const QString &path, const QString &why)
{
    ApdReadResult result;
    result.error = PlatformText(PlatformMessage::FrameFileNotShown, {path, why});
    return result;
}

} // namespace

ApdReadResult readFile(const QString &path, int width, int height)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok())
        return refused(path, file.errorText());
    // A frame of the largest size fits well below this; anything longer is not a frame file.
    const qint64 longest = FrameValueRecord::sizeOf(width, height, FrameImage::PixelType::Unsigned16);
    if (file.size() > longest)
        return refused(path, PlatformText(PlatformMessage::FrameFileTooLong, {QString::number(width), QString::number(height)}));
    const QByteArray bytes = file.readAt(0, file.size());

    FrameValueRecord::Parsed parsed = FrameValueRecord::parse(bytes);
    if (parsed.status == FrameValueRecord::Parsed::Status::Empty)
        return refused(path, PlatformText(PlatformMessage::FrameFileEmpty));
    if (parsed.status == FrameValueRecord::Parsed::Status::Broken)
        return refused(path, parsed.problem);
    if (parsed.size != bytes.size())
        return refused(path, PlatformText(PlatformMessage::FrameFileHoldsMore));
    if (parsed.frame.width() != width || parsed.frame.height() != height)
        return refused(path, PlatformText(PlatformMessage::FrameFileOtherSize,
                                              {QString::number(parsed.frame.width()), QString::number(parsed.frame.height()),
                                               QString::number(width), QString::number(height)}));
    ApdReadResult result;
    result.ok = true;
    result.frame = std::move(parsed.frame);
    return result;
}

} // namespace ApdFrameFile
