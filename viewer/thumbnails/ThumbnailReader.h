#pragma once

#include "viewer/thumbnails/Thumbnail.h"

#include <QString>

// Chooses the thumbnail reader by the file's extension (compared without regard to case):
// TMP, SIT and RTI have their camera readers, every other name is tried as a picture file.
namespace ThumbnailReader {

Thumbnail read(const QString &path);

} // namespace ThumbnailReader
