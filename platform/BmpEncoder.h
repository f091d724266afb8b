#pragma once

#include <QByteArray>
#include <QImage>

// BMP files of true-colour pictures: 24 bits a pixel, rows from the bottom up, each padded to
// four bytes, and the picture's resolution in the header, byte for byte the file Qt's image
// writer makes of the same picture, made in one pass into one buffer.
namespace BmpEncoder {

// Whether encode takes this picture (32-bit true colour, not empty, of a size a BMP holds).
bool takes(const QImage &picture);

// The file's bytes; empty for a picture encode does not take.
QByteArray encode(const QImage &picture);

} // namespace BmpEncoder
