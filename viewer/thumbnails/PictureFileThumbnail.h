#pragma once

#include "viewer/thumbnails/Thumbnail.h"

#include <QString>

// The thumbnail of a picture file (BMP, TXI, TIFF, JPEG, or any other name, tried as a
// bitmap): the picture brought to 8 bits, its indices turned round when its own palette
// runs downward, so that the browser's palette runs the same way over every picture. It
// carries no date, time, emissivity, comment or memo.
namespace PictureFileThumbnail {

// The picture buffer's file format for a name: by its extension, a bitmap when unknown.
int fileFormatFor(const QString &path);

Thumbnail read(const QString &path);

} // namespace PictureFileThumbnail
