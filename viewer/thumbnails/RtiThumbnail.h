#pragma once

#include "viewer/thumbnails/Thumbnail.h"

#include <QString>

// The thumbnail of an RTI recording of either kind: its first frame over the range stored
// with the recording, with the recording's date, time, emissivity and comment (its memo is
// always empty). Recordings both wider than 800 and higher than 600 pixels get nothing.
namespace RtiThumbnail {

constexpr int WidestShown = 800;
constexpr int HighestShown = 600;

Thumbnail read(const QString &path);

} // namespace RtiThumbnail
