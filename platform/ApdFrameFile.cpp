#include "platform/ApdFrameFile.h"

#include "platform/FrameValueRecord.h"
#include "platform/RegularFile.h"


namespace ApdFrameFile {
namespace {

ApdReadResult refused(const QString &path, const QString &why)
{
    ApdReadResult result;
    result.error = QStringLiteral("The frame file %1 cannot be shown: %2.").arg(path, why);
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
        return refused(path, QStringLiteral("it is longer than a frame of %1 × %2").arg(width).arg(height));
    const QByteArray bytes = file.readAt(0, file.size());

    const FrameValueRecord::Parsed parsed = FrameValueRecord::parse(bytes);
    if (parsed.status == FrameValueRecord::Parsed::Status::Empty)
        return refused(path, QStringLiteral("it holds no frame"));
    if (parsed.status == FrameValueRecord::Parsed::Status::Broken)
        return refused(path, parsed.problem);
    if (parsed.size != bytes.size())
        return refused(path, QStringLiteral("it holds more than one frame"));
    if (parsed.frame.width() != width || parsed.frame.height() != height)
        return refused(path, QStringLiteral("its frame is %1 × %2, the recording's %3 × %4")
                                 .arg(parsed.frame.width())
                                 .arg(parsed.frame.height())
                                 .arg(width)
                                 .arg(height));
    ApdReadResult result;
    result.ok = true;
    result.frame = parsed.frame;
    return result;
}

} // namespace ApdFrameFile
