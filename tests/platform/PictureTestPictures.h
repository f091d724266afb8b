#pragma once

#include "platform/PictureBuffer.h"

#include <array>
#include <vector>

// Small pictures whose every pixel and palette entry can be predicted.
namespace PictureTestPictures {

// Red, green and blue of each entry differ, so swapped bytes show.
inline std::array<quint32, PictureBuffer::PaletteSize> distinctPalette()
{
    std::array<quint32, PictureBuffer::PaletteSize> palette{};
    for (quint32 i = 0; i < palette.size(); ++i)
        palette[i] = i | ((255 - i) << 8) | (((i * 7) & 0xFF) << 16);
    return palette;
}

inline qint32 indexAt(int x, int y)
{
    return (x * 16 + y * 3) & 0xFF;
}

// An 8-bit picture with the distinct palette and index (x * 16 + y * 3) mod 256 at (x, y).
inline void fillIndexed(PictureBuffer &picture, int width, int height)
{
    picture.CreateImage(8, width, height, 0);
    picture.CreatePalette(distinctPalette());
    std::vector<qint32> row(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[std::size_t(x)] = indexAt(x, y);
        picture.WriteRow(y, row);
    }
}

// The colour of column x of a 24-bit picture whose columns are all different.
inline quint32 columnColour(int x)
{
    return quint32(x * 10) | (quint32(200 - x) << 8) | (quint32(x * 3) << 16);
}

inline void fillColumns(PictureBuffer &picture, int width, int height)
{
    picture.CreateImage(24, width, height, 0);
    std::vector<qint32> row(std::size_t(width), 0);
    for (int x = 0; x < width; ++x)
        row[std::size_t(x)] = qint32(columnColour(x));
    for (int y = 0; y < height; ++y)
        picture.WriteRow(y, row);
}

} // namespace PictureTestPictures
