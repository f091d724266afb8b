#pragma once

#include "viewer/thumbnails/Thumbnail.h"

#include <QString>

// The thumbnail of a TMP image of either kind (the file's length chooses, as for opening):
// its 255 used columns over the stored display range, with date, time, emissivity, comment
// and memo. TMP images carry no sound note or visible-light picture.
namespace TmpThumbnail {

Thumbnail read(const QString &path);

} // namespace TmpThumbnail
