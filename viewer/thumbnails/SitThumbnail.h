#pragma once

#include "viewer/thumbnails/Thumbnail.h"

#include <QString>

// The thumbnail of a SIT image: its pixels over the range the camera stored for display,
// its date, time and emissivity, the place of an attached visible-light picture and where
// its sound note is. A file the SIT reader refuses gives a thumbnail without a picture.
namespace SitThumbnail {

Thumbnail read(const QString &path);

} // namespace SitThumbnail
