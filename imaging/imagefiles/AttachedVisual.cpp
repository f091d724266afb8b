/*
 * Takes the visible-light JPEG attached to a SIT file into a working file and loads it into a 640
 * × 480, 24-bit picture. makeBlankPicture first sizes and names the target. stretchInto then loads
 * the JPEG through the separate loading buffer and stretches it over the target.
 * LoadEmbeddedVisualPicture serves the opened image and saves the stretched result back over the
 * working JPEG. LoadVisualThumb does the same for browser thumbnails with its own working file.
 * LoadEmbeddedVisual passes the outcome on to the viewer state and the window's controls.
 */
#include "imaging/imagefiles/AttachedVisual.h"

#include "imaging/imagefiles/AttachmentView.h"
#include "imaging/imagefiles/SitImageData.h"
#include "imaging/state/ViewerState.h"
#include "imaging/imagefiles/VisibleLightPicture.h"

#include "platform/PictureBuffer.h"

namespace {

// Loads the JPEG into the loading buffer and stretches it into the whole picture, leaving
// out the JPEG's rightmost column as the camera software always did.
void stretchInto(PictureBuffer &picture, PictureBuffer &loading, const QString &jpegPath)
{
    loading.ClearImage();
    loading.SetFileFormat(PictureBuffer::JpegFormat);
    loading.SetFileName(jpegPath);
    if (loading.LoadFromFile()) {
        // The source rectangle is one column narrower than the JPEG: a 640-wide JPEG gives columns
        // 0 to 638, stretched over the full target width.
        loading.SetRect(0, 0, loading.ImageWidth() - 1, loading.ImageHeight());
        picture.SetRect(0, 0, picture.ImageWidth(), picture.ImageHeight());
        picture.CopyFrom(true, loading, true);
    }
    // The buffer is cleared whether or not the load worked, so it is left empty either way.
    loading.ClearImage();
}

void makeBlankPicture(PictureBuffer &picture, const QString &jpegPath)
{
    picture.CreateImage(24, VisibleLightPicture::Width, VisibleLightPicture::Height, 0);
    picture.SetFileName(jpegPath);
    picture.SetFileFormat(PictureBuffer::JpegFormat);
}

} // namespace

EmbeddedVisualOutcome LoadEmbeddedVisualPicture(const QString &imagePath, int attachmentCode, qint64 position,
                                                PictureBuffer &picture, PictureBuffer &loading)
{
    EmbeddedVisualOutcome outcome;
    const QString jpegPath = AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::VisiblePicture));
    outcome.hasVisible = VisibleLightPicture::codeCarriesPicture(attachmentCode)
                         && VisibleLightPicture::extractJpeg(imagePath, position, jpegPath, &outcome.notWritten);
    outcome.viewButtonLeft = VisibleLightPicture::viewButtonLeft(attachmentCode);

    // The blank picture is made in every case, so it stays black when nothing was found; without a
    // JPEG its file name is empty.
    makeBlankPicture(picture, outcome.hasVisible ? jpegPath : QString());
    if (outcome.hasVisible) {
        stretchInto(picture, loading, jpegPath);
        // SaveFile writes to the name that makeBlankPicture set, replacing the extracted JPEG with
        // the stretched one.
        picture.SaveFile();
    }
    return outcome;
}

bool LoadVisualThumb(const QString &path, qint64 position, PictureBuffer &picture, PictureBuffer &loading)
{
    const QString jpegPath = AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::ThumbnailVisiblePicture));
    // This returns before makeBlankPicture, so a failed extraction leaves the thumbnail picture
    // unchanged.
    if (!VisibleLightPicture::extractJpeg(path, position, jpegPath))
        return false;
    makeBlankPicture(picture, jpegPath);
    stretchInto(picture, loading, jpegPath);
    return true;
}

AttachmentFiles::WriteFailure LoadEmbeddedVisual(ViewerState &state, AttachmentView &view, const SitImageData &image,
                                                 qint64 position)
{
    const EmbeddedVisualOutcome outcome = LoadEmbeddedVisualPicture(
        state.image.gImagePath, image.attachmentCode, position, view.visiblePicture(), view.visibleLoadingBuffer());
    state.image.gHasVisible = outcome.hasVisible;
    view.setViewVisibleButtonLeft(outcome.viewButtonLeft);
    view.setVisibleLightCommandsVisible(outcome.hasVisible);
    view.setSaveCompositeEnabled(outcome.hasVisible);
    return outcome.notWritten;
}
