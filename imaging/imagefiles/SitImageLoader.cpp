/*
 * Loads a SIT image into the viewer. LoadSITImage shows a loading caption, has SitFileReader read
 * the file into a workspace kept between calls while it reports progress per row, and on success
 * passes the result to ApplySitImage. ApplySitImage copies the header texts, calibration,
 * temperatures and stored ranges into ViewerState and ImageView. It then passes sound and the
 * visible picture to the attachment loader, and finally sets the status panels and the range
 * panel. The picture must be created before the temperatures are taken, because takeTemperatures
 * overwrites the image size that createPicture sets.
 */
#include "imaging/imagefiles/SitImageLoader.h"

#include "imaging/display/ScaleTexts.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/RangePanel.h"
#include "imaging/imagefiles/SitAttachmentLoader.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitHeaderFields.h"
#include "imaging/state/ViewerState.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "platform/AppFolders.h"
#include "platform/FileFacts.h"
#include "platform/PictureBuffer.h"

#include <QFileInfo>

namespace {

constexpr quint32 LoadingColour = 65535; // yellow
constexpr int EmissivityPanel = 4;
constexpr int CameraRangePanel = 5;

// The buffer and stamp sizes come from the picture buffer; the image size set here is replaced by
// the grid's in takeTemperatures.
void createPicture(CurrentImage &image, ImageView &view)
{
    PictureBuffer &picture = view.picture();
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    picture.CreateImage(8, SitImageData::Width, SitImageData::Height, 0);
    image.gBufWidth = picture.ImageWidth();
    image.gBufHeight = picture.ImageHeight();
    image.gStamp.Width = short(image.gBufWidth);
    image.gStamp.Height = short(image.gBufHeight);
    image.gImageWidth = image.gBufWidth;
    image.gImageHeight = image.gBufHeight;
}

// The temperatures belong to the file's own 320 × 240 grid; a picture of any other size
// would leave the two out of step, so the grid decides.
void takeTemperatures(CurrentImage &image, SitImageData &data)
{
    image.gImageWidth = SitImageData::Width;
    image.gImageHeight = SitImageData::Height;
    // A swap hands the previous image's buffer back to the reader for the next open.
    image.gTemps.swap(data.temps);
    // One zeroed row buffer per grid row, each as wide as the grid.
    image.gRows.assign(std::size_t(image.gImageHeight), RowBuffer(std::size_t(image.gImageWidth), 0));
}

void takeSound(ViewerState &state, ImageView &view, const SitImageData &data, SitAttachmentLoader *attachments)
{
    CurrentImage &image = state.image;
    image.gHasEmbeddedSound = data.hasEmbeddedSound;
    // A sound can be embedded only in a writable file that has none yet.
    image.gCanEmbedSound = !data.readOnly && !data.hasEmbeddedSound;
    // Drops the last three characters and uppercases the rest, so "img01.sit" gives "IMG01.", and
    // the cases below append "WAV" to make "IMG01.WAV"; a name shorter than three characters gives
    // an empty base.
    const QString baseName = image.gImageName.left(std::max<qsizetype>(0, image.gImageName.size() - 3)).toUpper();
    // SoundPos "." SoundKind from the header, which is the name given to an appended sound.
    const QString headerName = QString::fromLatin1(SitHeaderFields::soundPos(data.header)) + QLatin1Char('.')
                               + QString::fromLatin1(SitHeaderFields::soundKind(data.header));
    switch (data.soundSource) {
    case SitSoundSource::InFile:
        image.gSoundTempName = baseName + QStringLiteral("WAV");
        image.gSoundFile = AppFolders::tempFile(image.gSoundTempName);
        break;
    case SitSoundSource::Appended:
        image.gSoundFile = headerName;
        break;
    case SitSoundSource::SeparateFile: {
        image.gSoundTempName = baseName + QStringLiteral("WAV");
        const QString folder = QFileInfo(image.gImagePath).path();
        // A separate sound is looked for by its header name in the image's folder.
        image.gSoundFile = FileFacts::findInFolder(folder, data.separateSoundName);
        break;
    }
    case SitSoundSource::None:
        image.gSoundFile.clear();
        break;
    }
    // The sound routines show the buttons once a sound is ready to play.
    view.setSoundButtonsVisible(false);
    // With no loader, or no sound source, the sound buttons stay hidden.
    if (attachments && data.soundSource != SitSoundSource::None)
        attachments->loadImageSound(state, view, data);
}

void takeVisiblePicture(ViewerState &state, ImageView &view, const SitImageData &data,
                        SitAttachmentLoader *attachments)
{
    // From format version 4 on, the loader handles the embedded visible picture at
    // visiblePosition, which is 0 when there is none; with no loader, the previous visible-picture
    // state is left unchanged.
    if (data.formatVersion >= 4.0f) {
        if (attachments)
            attachments->loadEmbeddedVisual(state, view, data, data.visiblePosition);
        return;
    }
    state.image.gHasVisible = false;
    view.setVisibleLightCommandsVisible(false);
    view.setSaveCompositeEnabled(false);
}

} // namespace

bool LoadSITImage(ViewerState &state, ImageView &view, const QString &name, SitAttachmentLoader *attachments,
                  QString *error)
{
    view.showLoadingCaption(GetLangString(180, QStringLiteral("Loading")) + QLatin1Char(' ') + name.trimmed());
    view.setLoadingProgressColour(LoadingColour);
    // Only memory is kept from one open to the next: every read replaces the whole result.
    static SitFileReader::Workspace workspace;
    // Progress in percent: 120 of 240 rows gives 50.
    SitReadResult &result = SitFileReader::readFile(state.image.gImagePath, workspace, [&view](int rowsDone, int rows) {
        view.setLoadingProgress(rowsDone / double(rows) * 100.0);
    });
    // On failure only the caption and progress have changed; the reason is written only when error
    // is given.
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    state.image.gOpenedFile = SitFileReader::openedFile(workspace);
    // The moved result's temperature buffer receives the previous image's buffer through the swap
    // in takeTemperatures.
    ApplySitImage(state, view, std::move(result.image), attachments);
    return true;
}

void ApplySitImage(ViewerState &state, ImageView &view, SitImageData &&data, SitAttachmentLoader *attachments)
{
    CurrentImage &image = state.image;
    TemperatureRangeSet &ranges = state.ranges;
    image.gSitHeader = data.header;
    image.gImageTime = data.time;
    image.gImageDate = data.date;
    view.setCommentCaption(data.comment);
    view.setMemoCaption(data.memo);

    image.gImageFileLen = data.fileLength;
    createPicture(image, view);
    takeTemperatures(image, data);

    image.gEmissivity = data.emissivity;
    view.setStatusPanelText(EmissivityPanel, GetLangString(160, QStringLiteral("Emissivity")) + QStringLiteral(": ")
                                                 + FormatNumber(image.gEmissivity, 2));
    image.gLowerLimit = data.lowerLimit;
    image.gUpperLimit = data.upperLimit;
    // The camera range shown in panel 5 is the measuring range.
    image.gCamRangeLow = image.gLowerLimit;
    image.gCamRangeHigh = image.gUpperLimit;
    image.gLevel = data.level;
    image.gSens = data.sens;

    // Extremes of 999 and −999 mean no pixel counted; they reach the range panel unchanged.
    ranges.gSitDataMin = data.dataMin;
    ranges.gSitDataMax = data.dataMax;
    ranges.gSitViewLow = data.viewLow;
    ranges.gSitViewHigh = data.viewHigh;

    image.gFormatVersion = data.formatVersion;
    takeSound(state, view, data, attachments);
    takeVisiblePicture(state, view, data, attachments);
    // Called once, after both sound and visible picture have been handed over.
    if (attachments)
        attachments->attachmentsTaken();

    image.gRadiometric = true;
    view.setRangeModeButtonVisible(true);
    view.setStatusPanelText(CameraRangePanel,
                            CameraRangeText(image.gCamRangeLow, image.gCamRangeHigh, state.gTempUnit));
    SetUpRangePanel(state, view, ranges.gSitDataMin, ranges.gSitDataMax, ranges.gSitViewLow, ranges.gSitViewHigh);
    // The image type is set only after everything else has been applied.
    image.gImageType = CurrentImage::Sit;
}
