#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// JPEG files of true-colour pictures, encoded by libjpeg-turbo straight from the picture's
// own memory: baseline, the standard tables scaled to the quality, the library's chroma
// sampling and the picture's resolution in the JFIF header, byte for byte the file Qt's
// image writer makes of the same picture, without its copy of every row.
namespace JpegEncoder {

// Whether encode takes this picture (32-bit true colour, not empty).
bool takes(const QImage &picture);

// The file's bytes at quality 1 … 100, or nothing with the library's reason in *error.
std::optional<QByteArray> encode(const QImage &picture, int quality, QString *error);

} // namespace JpegEncoder
