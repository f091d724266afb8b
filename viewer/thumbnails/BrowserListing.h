#pragma once

#include "viewer/thumbnails/ListedNames.h"

#include <QString>
#include <QStringList>

// The files the image browser lists: the names in one folder that match the type filter,
// without their folder, in a stable order (by name, letters compared without regard to
// case). Extensions are compared without regard to case.
namespace BrowserListing {

// The type list's eight entries: 0 all images, then BMP, TIFF, JPEG, SIT, TXI, TMP, RTI.
constexpr int TypeCount = 8;
constexpr int AllImages = 0;

// The extensions (without dot, upper case) of a type index; any index out of range gives
// those of all images.
QStringList extensionsFor(int typeIndex);

ListedNames list(const QString &folder, int typeIndex);

} // namespace BrowserListing
