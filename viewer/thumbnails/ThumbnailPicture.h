#pragma once

#include <QByteArrayView>
#include <QImage>

#include <vector>

// Builds the 8-bit pictures of thumbnails: palette indices in a Format_Indexed8 image whose
// own colour table is a grey ramp until the browser applies its palette.
namespace ThumbnailPicture {

// An empty picture of the given size, every index 0.
QImage blank(int width, int height);

// Temperatures (width × height, row-major, °C) mapped over lo … hi: lo gives index 0, hi
// 255, halves to even. A span of zero gives index 0 everywhere.
QImage fromTemperatures(const std::vector<float> &temps, int width, int height, float lo, float hi);

// The pixel block of a SIT image (width × height counts, two bytes each) mapped over lo … hi:
// each pixel's index that of its temperature in fromTemperatures.
QImage fromSitPixels(QByteArrayView pixels, int width, int height, float level, float sens, float lo, float hi);

// Rows of palette indices, one vector per row, each at least width long.
QImage fromRows(const std::vector<std::vector<int>> &rows, int width, int height);

} // namespace ThumbnailPicture
