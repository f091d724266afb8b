#pragma once

#include <QImage>

#include <functional>
#include <string_view>
#include <vector>

// libjpeg-turbo driven the plainest way, as a program that only has to write a JPEG of its
// pixels would: the library's defaults, the quality and the chroma sampling set, rows of
// 8-bit red, green and blue written one at a time into memory.
namespace BareJpeg {

struct Sampling
{
    int horizontal[3] = {1, 1, 1};
    int vertical[3] = {1, 1, 1};
};

// The chroma sampling of each component as a JPEG's baseline frame header declares it, so
// that a bare encode does the same work as the file it is compared with (1 × 1 each when the
// file has no such header).
Sampling samplingOf(std::string_view jpeg);

// Row y of the picture, 3 bytes a pixel; valid until the next call.
using RowSource = std::function<const unsigned char *(int y)>;

// The size in bytes of the file made of width × height rows.
unsigned long encode(int width, int height, int quality, const Sampling &sampling, const RowSource &row);

// A finished picture as those rows, made once before any timing.
struct RgbPicture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char *row(int y) const { return rgb.data() + std::size_t(y) * 3 * std::size_t(width); }
};

// What a bare encode does the same work as a product's JPEG with: the product's finished
// picture and the chroma sampling its file declares.
struct Reference
{
    RgbPicture picture;
    Sampling sampling;
};
Reference referenceFor(const QImage &picture, std::string_view jpeg);
// The same for the suite's own JPEG of picture at quality, made here once.
Reference referenceFor(const QImage &picture, int quality);

// The size in bytes of the bare encode of the reference's picture.
unsigned long encode(const Reference &reference, int quality);

} // namespace BareJpeg
