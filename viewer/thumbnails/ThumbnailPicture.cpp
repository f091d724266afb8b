#include "viewer/thumbnails/ThumbnailPicture.h"

#include "imaging/display/DisplayMapping.h"
#include "imaging/imagefiles/SitIndices.h"

#include "platform/ByteClamp.h"

#include <algorithm>
#include <vector>

namespace ThumbnailPicture {

namespace {

// An 8-bit grey picture whose pixels are still to be written.
QImage unwritten(int width, int height)
{
    static const QList<QRgb> grey = [] {
        QList<QRgb> ramp(256);
        for (int i = 0; i < 256; ++i)
            ramp[i] = qRgb(i, i, i);
        return ramp;
    }();
    QImage picture(width, height, QImage::Format_Indexed8);
    if (!picture.isNull())
        picture.setColorTable(grey);
    return picture;
}

} // namespace

QImage blank(int width, int height)
{
    QImage picture = unwritten(width, height);
    if (!picture.isNull())
        picture.fill(0);
    return picture;
}

QImage fromTemperatures(const std::vector<float> &temps, int width, int height, float lo, float hi)
{
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(lo, hi);
    if (!scale.usable || temps.size() < std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)))
        return blank(width, height);
    QImage picture = unwritten(width, height); // every pixel is written below
    if (picture.isNull())
        return picture;
    // Through the display's own mapping, which gives each pixel the index the view would,
    // straight into the picture's bytes: all rows at once where they lie end to end.
    uchar *const bits = picture.bits();
    const qsizetype line = picture.bytesPerLine();
    const bool endToEnd = line == width;
    for (int y = 0; y < height; y += endToEnd ? height : 1) {
        const std::size_t count = std::size_t(width) * std::size_t(endToEnd ? height : 1);
        DisplayMapping::MapToBytes(scale, temps.data() + std::size_t(y) * std::size_t(width), count, bits + y * line);
    }
    return picture;
}

QImage fromSitPixels(QByteArrayView pixels, int width, int height, float level, float sens, float lo, float hi)
{
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(lo, hi);
    const std::size_t count = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
    if (!scale.usable || std::size_t(pixels.size()) < 2 * count)
        return blank(width, height);
    QImage picture = unwritten(width, height); // every pixel is written below
    if (picture.isNull())
        return picture;
    // Straight from the counts into the picture's bytes: all rows at once where they lie end to end.
    const auto *counts = reinterpret_cast<const unsigned char *>(pixels.data());
    uchar *const bits = picture.bits();
    const qsizetype line = picture.bytesPerLine();
    const bool endToEnd = line == width;
    for (int y = 0; y < height; y += endToEnd ? height : 1) {
        const std::size_t rowStart = std::size_t(y) * std::size_t(width);
        SitIndices::map(counts + 2 * rowStart, std::size_t(width) * std::size_t(endToEnd ? height : 1), level, sens,
                        scale, bits + y * line);
    }
    return picture;
}

QImage fromRows(const std::vector<std::vector<int>> &rows, int width, int height)
{
    QImage picture = blank(width, height);
    if (picture.isNull() || rows.size() < std::size_t(height))
        return picture;
    for (int y = 0; y < height; ++y) {
        const std::vector<int> &row = rows[std::size_t(y)];
        ByteClamp::clampToBytes(row.data(), std::min(width, int(row.size())), picture.scanLine(y));
    }
    return picture;
}

} // namespace ThumbnailPicture
