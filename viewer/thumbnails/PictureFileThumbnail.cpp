#include "viewer/thumbnails/PictureFileThumbnail.h"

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
    PictureBuffer buffer;
    buffer.SetFileFormat(fileFormatFor(path));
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
