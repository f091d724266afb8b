/*
 * Sends each path to one thumbnail reader by its extension, checked in the order TMP, SIT, RTI,
 * with every other name falling to the picture-file reader.
 */
#include "viewer/thumbnails/ThumbnailReader.h"

#include "viewer/thumbnails/PictureFileThumbnail.h"
#include "viewer/thumbnails/RtiThumbnail.h"
#include "viewer/thumbnails/SitThumbnail.h"
#include "viewer/thumbnails/TmpThumbnail.h"

#include "platform/FileFacts.h"

namespace ThumbnailReader {

Thumbnail read(const QString &path)
{
    if (FileFacts::hasExtension(path, QStringLiteral("TMP")))
        return TmpThumbnail::read(path);
    if (FileFacts::hasExtension(path, QStringLiteral("SIT")))
        return SitThumbnail::read(path);
    if (FileFacts::hasExtension(path, QStringLiteral("RTI")))
        return RtiThumbnail::read(path);
    // A name with no extension also ends here, and is tried as a bitmap.
    return PictureFileThumbnail::read(path);
}

} // namespace ThumbnailReader
