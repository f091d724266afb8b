#include "viewer/thumbnails/ThumbnailPicture.h"

#include "viewer/display/DisplayMapping.h"

#include "platform/ByteClamp.h"

#include <algorithm>
#include <vector>

namespace ThumbnailPicture {

QImage blank(int width, int height)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    if (picture.isNull())
        return picture;
    QList<QRgb> grey(256);
    for (int i = 0; i < 256; ++i)
        grey[i] = qRgb(i, i, i);
    picture.setColorTable(grey);
    picture.fill(0);
    return picture;
}

QImage fromTemperatures(const std::vector<float> &temps, int width, int height, float lo, float hi)
{
    QImage picture = blank(width, height);
    if (picture.isNull() || temps.size() < std::size_t(width) * std::size_t(height))
        return picture;
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(lo, hi);
    if (!scale.usable)
        return picture;
    // Row by row through the display's own mapping, which gives each pixel the index the
    // view would, a row of them at a time.
    std::vector<int> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        DisplayMapping::MapRow(scale, temps, width, y, width, row);
        ByteClamp::clampToBytes(row.data(), width, picture.scanLine(y));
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
