#include "viewer/thumbnails/SitThumbnail.h"

#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitHeaderFields.h"
#include "imaging/imagefiles/ThumbnailSound.h"
#include "viewer/thumbnails/ThumbnailPicture.h"

#include "common/NumberFormat.h"
#include "platform/FileFacts.h"
#include "platform/ResolvedPath.h"

namespace SitThumbnail {
namespace {

constexpr int VisiblePictureCode = 2;

bool isVersion4(const SitImageData &image)
{
    return image.attachmentCode >= 1 && image.attachmentCode <= 3;
}

// A separate note counts only when its name is one plain name beside the image and the
// file there is a camera sound note. A link's note is its image's, beside the image.
QString separateNotePath(const QString &imagePath, const QString &noteName)
{
    const QString folder = ResolvedPath::folderOf(imagePath);
    const QString found = folder.isEmpty() ? QString() : FileFacts::findInFolder(folder, noteName);
    return !found.isEmpty() && IsSoundFile(found) ? found : QString();
}

void readSound(Thumbnail &thumbnail, const QString &path, const SitImageData &image)
{
    if (image.hasEmbeddedSound) {
        thumbnail.soundKind = CellSoundKind::InFile;
        thumbnail.soundText = QStringLiteral("SIT");
    } else if (isVersion4(image)) {
        thumbnail.blueCaption = image.attachmentCode == VisiblePictureCode;
        return;
    } else if (image.soundSource == SitSoundSource::Appended) {
        thumbnail.soundKind = CellSoundKind::AppendedWave;
        thumbnail.soundText = QString::fromLatin1(SitHeaderFields::soundPos(image.header));
    } else if (image.soundSource == SitSoundSource::SeparateFile) {
        const QString notePath = separateNotePath(path, image.separateSoundName);
        if (notePath.isEmpty())
            return;
        thumbnail.soundKind = CellSoundKind::SeparateFile;
        thumbnail.soundText = notePath;
    } else {
        return;
    }
    thumbnail.blueCaption = true;
}

} // namespace

Thumbnail read(const QString &path)
{
    Thumbnail thumbnail;
    // A page reads ten images and the next page ten more: the file buffer of one read serves
    // the next, rather than fresh memory being cleared for each image. The picture needs only
    // the indices, made straight from the counts.
    thread_local SitFileReader::Workspace workspace;
    const SitReadResult &result = SitFileReader::readWithoutTemperatures(path, workspace);
    if (!result.ok)
        return thumbnail;
    const SitImageData &image = result.image;
    thumbnail.picture = ThumbnailPicture::fromSitPixels(SitFileReader::pixelBlock(workspace), SitImageData::Width,
                                                        SitImageData::Height, image.level, image.sens, image.viewLow,
                                                        image.viewHigh);
    thumbnail.date = image.date;
    thumbnail.time = image.time;
    thumbnail.emissivity = FormatNumber(float(SitHeaderFields::emis100(image.header)) / 100.0f, 2);
    if (image.visiblePosition > 0)
        thumbnail.visibleOffset = QString::number(image.visiblePosition);
    readSound(thumbnail, path, image);
    thumbnail.comment = image.comment;
    thumbnail.memo = image.memo;
    thumbnail.opened = SitFileReader::openedFile(workspace);
    return thumbnail;
}

} // namespace SitThumbnail
