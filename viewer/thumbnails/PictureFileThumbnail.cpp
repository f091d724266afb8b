#include "viewer/thumbnails/PictureFileThumbnail.h"

#include "imaging/imagefiles/BitmapKinds.h"

#include "platform/FileFacts.h"
#include "platform/PictureBuffer.h"

namespace PictureFileThumbnail {

int fileFormatFor(const QString &path)
{
    if (FileFacts::hasExtension(path, QStringLiteral("TIF")))
        return PictureBuffer::TiffFormat;
    if (FileFacts::hasExtension(path, QStringLiteral("JPG")))
        return PictureBuffer::JpegFormat;
    return PictureBuffer::BmpFormat;
}

Thumbnail read(const QString &path)
{
    Thumbnail thumbnail;
    thumbnail.fit = Thumbnail::Fit::PictureFile;
    // A bitmap is shown only when the view's own reader would open it: a decoder alone
    // makes pictures of files that are cut short or say more than they hold.
    const int format = fileFormatFor(path);
    if (format == PictureBuffer::BmpFormat
        && !BitmapKinds::readFile(path, FileFacts::hasExtension(path, QStringLiteral("TXI"))).ok)
        return thumbnail;
    PictureBuffer buffer;
    buffer.SetFileFormat(format);
    buffer.SetFileName(path);
    if (!buffer.LoadFromFile())
        return thumbnail;
    if (buffer.BitDepth() >= 16)
        buffer.ReduceDepth();
    QImage picture = buffer.PictureObject();
    if (picture.format() != QImage::Format_Indexed8)
        return thumbnail;
    if (buffer.GetPaletteEntry(0) > buffer.GetPaletteEntry(255)) {
        for (int y = 0; y < picture.height(); ++y) {
            uchar *line = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x)
                line[x] = uchar(255 - line[x]);
        }
    }
    thumbnail.picture = picture;
    return thumbnail;
}

} // namespace PictureFileThumbnail
