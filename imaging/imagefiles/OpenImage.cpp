/*
 * Opens the image named by state.image.gImagePath into the view window and main window.
 * OpenCurrentImage readies the windows (busy panel, progress bar, title, zoom), then OpenImage
 * clears the previous image's state, readImage picks a reader by the path's ending, and
 * finishImage sets the stamp, unit options, scale legend, palette, first zoom step and range mode.
 * All steps share ViewerState and the ImageView, so their order matters: the palette list is
 * filled before reading and the unit is recorded before the options are compared with it. Whether
 * or not the read succeeds, gLoading and gBusy are false on return; a failed read ends in
 * ShowNoImage's state, with the reader's reason in the outcome.
 */
#include "imaging/imagefiles/OpenImage.h"

#include "imaging/display/PaletteList.h"
#include "imaging/display/Palettes.h"
#include "imaging/display/ScaleLegend.h"
#include "imaging/display/TemperatureMapping.h"
#include "imaging/imagefiles/BinImageLoader.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/PictureImageLoader.h"
#include "imaging/imagefiles/RtiImageLoader.h"
#include "imaging/imagefiles/ShownKind.h"
#include "imaging/imagefiles/SitImageLoader.h"
#include "imaging/imagefiles/TmpImageLoader.h"
#include "imaging/state/ViewerState.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "platform/FileFacts.h"
#include "platform/FolderPlaces.h"
#include "platform/PictureBuffer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr quint32 LoadingColour = 65535;
// Status panel numbers: the emissivity text is cleared for every new image, and the path is shown
// in the other.
constexpr int EmissivityPanel = 4;
constexpr int PathPanel = 6;
// The palette list's index is clamped to 0..17 before it indexes gPalettes.
constexpr int PaletteCount = 18;

QString productTitle()
{
    return GetLangString(189, QStringLiteral("Pyrelle Viewer"));
}

// What the reader leaves for the finishing steps of a picture file.
struct PictureFile
{
    // Set only by readPictureFile; finishImage runs the picture-only steps (ApplyPictureRange,
    // RunPictureRowPass) just when it is set.
    bool isPictureFile = false;
    // Filled only by the BMP/TXI reader; for TIFF and JPEG it stays as constructed.
    BitmapKindData bitmap; // plain for TIFF and JPEG
};

void resetBeforeReading(ViewerState &state, ImageView &view)
{
    CurrentImage &image = state.image;
    // Cleared so that the mark of the previous image is never taken for this one's.
    image.gOpenedFile = {};
    image.gImageDate.clear();
    image.gImageTime.clear();
    image.gIsTmp2617 = false;
    view.unloadVisibleWindow();
    image.gHasVisible = false;
    view.setSaveCompositeEnabled(false);
    view.stopSound();
    view.restoreDefaultPointer();
    // The previous image's working WAV is deleted and forgotten; LoadImageSound makes a new one
    // when this image has a sound.
    if (!image.gSoundTempPath.isEmpty()) {
        QFile::remove(image.gSoundTempPath);
        image.gSoundTempPath.clear();
        image.gSoundTempName.clear();
    }
    // Set again only when the new image has a separate sound file.
    image.gSoundFile.clear();
    view.setStatusPanelText(EmissivityPanel, QString());
    view.setRangePanelVisible(false);
    state.gActiveField = 3;
    // Stays true through the reader and until finishImage ends.
    state.gLoading = true;
    view.clearRangeBoxes();
    image.gRadiometric = false;
}

bool hasKind(const QString &path, const char *kind)
{
    return FileFacts::hasExtension(path, QString::fromLatin1(kind));
}

bool readPictureFile(ViewerState &state, ImageView &view, const QString &workingPath, PictureFile &picture,
                     QString *error)
{
    view.setRangeModeButtonVisible(false);
    picture.isPictureFile = true;
    bool loaded = false;
    // BMP and TXI share the BMP reader, and only it fills picture.bitmap.
    if (hasKind(workingPath, "BMP") || hasKind(workingPath, "TXI")) {
        loaded = LoadBMPImage(state, view, workingPath, picture.bitmap, error);
    } else if (hasKind(workingPath, "TIF")) {
        loaded = LoadTIFImage(state, view, workingPath, error);
    } else if (hasKind(workingPath, "JPG")) {
        view.setStatusPanelText(5, QString());
        loaded = LoadJPGImage(state, view, workingPath, error);
    } else {
        *error = GetLangString(969, QStringLiteral("%1 is not an image kind that Pyrelle Viewer opens.")).arg(workingPath);
    }
    if (!loaded)
        return false;
    // Pictures of 16 bits or more are reduced before the palette and range steps work on them.
    if (view.picture().BitDepth() >= 16)
        view.picture().ReduceDepth();
    view.showLoadingCaption(QStringLiteral("Loading ") + workingPath.trimmed());
    view.setLoadingProgressColour(LoadingColour);
    return true;
}

bool readImage(ViewerState &state, ImageView &view, const QString &workingPath, SitAttachmentLoader *attachments,
               PictureFile &picture, QString *error)
{
    // The first ending that matches wins; anything not BIN, TMP, SIT or RTI goes to the picture
    // readers, which refuse unknown endings.
    if (hasKind(workingPath, "BIN"))
        return LoadBINImage(state, view, workingPath, error);
    if (hasKind(workingPath, "TMP"))
        return LoadTMPImage(state, view, workingPath, error);
    if (hasKind(workingPath, "SIT"))
        return LoadSITImage(state, view, workingPath, attachments, error);
    if (hasKind(workingPath, "RTI"))
        return LoadRTIImage(state, view, workingPath, error);
    return readPictureFile(state, view, workingPath, picture, error);
}

void fillImageStamp(CurrentImage &image, const QDateTime &now)
{
    ImageStamp &stamp = image.gStamp;
    // The stamp holds the time of opening, not of taking; the year keeps two digits, so 2024
    // becomes 24.
    stamp.Month = char(now.date().month());
    stamp.Day = char(now.date().day());
    stamp.Year = short(now.date().year() % 100);
    // 100 spaces, so the 40 characters taken into the stamp text below are blanks.
    stamp.Comment = QString(100, QLatin1Char(' '));
    stamp.Kind = 1;
    stamp.Hour = char(now.time().hour());
    stamp.Minute = char(now.time().minute());
    stamp.Second = char(now.time().second());
}

void fillImageStampText(ViewerState &state, ImageView &view, const QDateTime &now)
{
    ImageStampText &text = state.image.gStampText;
    // Pads to two digits, so 7 becomes "07".
    const auto twoDigits = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    text.Month = twoDigits(now.date().month());
    text.Day = twoDigits(now.date().day());
    text.Year = QString::number(now.date().year());
    text.Comment = state.image.gStamp.Comment.left(40);
    // Kind was set to 1 in fillImageStamp, so this is " 1".
    text.KindText = QLatin1Char(' ') + QString::number(int(state.image.gStamp.Kind));
    text.Hour = twoDigits(now.time().hour());
    text.Minute = twoDigits(now.time().minute());
    text.Second = twoDigits(now.time().second());
    text.TempText = QStringLiteral("0");
    // The temperature caption shows the "0" above with one decimal.
    view.setStampCaptions(text.KindText, FormatNumber(text.TempText.toDouble(), 1));
}

// The unit options come to show the display unit; their handlers do nothing meanwhile.
void showUnitOptions(ViewerState &state, ImageView &view)
{
    state.gBusy = true;
    const QString unit = state.image.gStampText.Unit;
    // Only a mismatch between the stored unit and the selected option changes anything; a matching
    // unit, or any other text, leaves the options as they are.
    if (unit == QLatin1String("F") && view.selectedUnit() == QLatin1String("C")) {
        state.gTempUnit = QStringLiteral("F");
        view.selectUnit(QStringLiteral("F"));
    } else if (unit == QLatin1String("C") && view.selectedUnit() == QLatin1String("F")) {
        state.gTempUnit = QStringLiteral("C");
        view.selectUnit(QStringLiteral("C"));
    }
    state.gBusy = false;
}

void applySelectedPalette(ViewerState &state, ImageView &view)
{
    // No selection (-1) or an out-of-range index falls back to the nearest palette.
    const int selected = std::clamp(view.paletteList().currentIndex(), 0, PaletteCount - 1);
    state.gPalette = state.gPalettes[std::size_t(selected)];
    PictureBuffer &picture = view.picture();
    // Inversion is judged from entries 0 and 255 of the picture's own palette, so it must be read
    // before ApplyPalette replaces that palette.
    state.gPaletteInverted = BitmapKinds::isOwnPaletteInverted(picture.GetPaletteEntry(0), picture.GetPaletteEntry(255));
    ApplyPalette(picture, state.gPalette);
    ApplyPalette(view.horizontalColourBar(), state.gPalette);
    ApplyPalette(view.verticalColourBar(), state.gPalette);
}

// The first zoom step by the picture's width: small pictures twice their size, larger
// ones half or full size.
void chooseZoom(ViewerState &state, ImageView &view)
{
    const int width = state.image.gImageWidth;
    // Worked through: width 320 gives zoom 2, scale 1 and picture zoom (2, 1); width 640 gives
    // zoom 2, scale 0.5, picture zoom (1, 2) and slider 2; width 1024 gives zoom 1, scale 0.5, the
    // slider first at 1, then picture zoom (1, 2) and the slider moved to 2.
    int sliderValue = 2;
    if (width <= 320) {
        state.gZoom = 2;
        state.gViewScale = 1.0f;
    } else if (width <= 640) {
        state.gZoom = 2;
        state.gViewScale = 0.5f;
    } else {
        state.gZoom = 1;
        state.gViewScale = 0.5f;
        sliderValue = 1;
    }
    state.gZoomMin = 1;
    state.gZoomMax = 15;
    view.setZoomSlider(1, 15, sliderValue);
    if (state.gViewScale < 1.0f) {
        view.setPictureZoom(1, 1 / state.gViewScale);
        view.setZoomSliderValue(2);
    } else {
        view.setPictureZoom(state.gZoom * state.gViewScale, 1);
    }
    state.gZoomX = -1;
    state.gZoomY = -1;
}

bool hasTemperatures(const CurrentImage &image)
{
    // TXI by its ending, SIT, TMP and RTI by type, or any image a reader marked radiometric.
    return FileFacts::hasExtension(image.gImagePath, QStringLiteral("TXI")) || image.gImageType == CurrentImage::Sit
           || image.gImageType == CurrentImage::Tmp || image.gImageType == CurrentImage::Rti || image.gRadiometric;
}

void finishImage(ViewerState &state, ImageView &view, const QString &workingPath, const PictureFile &pictureFile)
{
    CurrentImage &image = state.image;
    const QDateTime now = QDateTime::currentDateTime();
    fillImageStamp(image, now);

    PictureBuffer &picture = view.picture();
    // The size comes from the picture the reader loaded; the stamp and gImageWidth, which
    // chooseZoom reads, follow it.
    image.gBufWidth = picture.ImageWidth();
    image.gBufHeight = picture.ImageHeight();
    image.gStamp.Width = short(image.gBufWidth);
    image.gStamp.Height = short(image.gBufHeight);
    image.gImageWidth = image.gBufWidth;
    image.gImageHeight = image.gBufHeight;

    view.setUserRangeEntryVisible(hasTemperatures(image));
    state.gScreenW = 15;
    state.gScreenH = 15;
    view.showLoadingCaption(GetLangString(180, QStringLiteral("Loading")) + QLatin1Char(' ') + workingPath.trimmed());
    view.setLoadingProgressColour(LoadingColour);
    // Recorded before the picture range step and before showUnitOptions compares it with the
    // selected option.
    image.gStampText.Unit = state.gTempUnit;
    if (pictureFile.isPictureFile)
        ApplyPictureRange(state, view, pictureFile.bitmap);
    fillImageStampText(state, view, now);
    showUnitOptions(state, view);

    UpdateScaleLegend(state, view);
    // The open filter counts from 1, one past the image type.
    state.gImageTypeFilter = image.gImageType + 1;
    view.setOpenButtonTip(image.gImageType);
    applySelectedPalette(state, view);
    // A blank scale falls back to 0 to 255.
    if (state.gScaleTopText.trimmed().isEmpty()) {
        state.gScaleBottomText = QStringLiteral("0");
        state.gScaleTopText = QStringLiteral("255");
    }
    if (pictureFile.isPictureFile)
        RunPictureRowPass(state, view, pictureFile.bitmap);
    // The colour bars take the palette again after the picture row pass.
    ApplyPalette(view.horizontalColourBar(), state.gPalette);
    ApplyPalette(view.verticalColourBar(), state.gPalette);

    chooseZoom(state, view);
    state.gLoading = false;
    view.hideLoadingCaption();
    view.showPaletteAndUnitPanel();
    view.updateHorizontalColourBar();

    // Red is the default range mode; SIT and TMP images, and radiometric BMPs, switch to green and
    // toggle the mode.
    view.setRangeModeColour(DisplayView::RangeModeRed);
    view.setRangeModePicture(0);
    const bool mapsWithStoredRange = IsShownAs(image.gImagePath, "SIT") || IsShownAs(image.gImagePath, "TMP")
                                     || (FileFacts::hasExtension(workingPath, QStringLiteral("BMP")) && image.gRadiometric);
    if (mapsWithStoredRange) {
        view.setRangeModeColour(DisplayView::RangeModeGreen);
        ToggleRangeMode(state, view);
    }
    view.setRangeModePicture(0);
}

// Reads the image and finishes it; false with the reason when the file cannot be opened.
bool OpenImage(ViewerState &state, ImageView &view, SitAttachmentLoader *attachments, QString *error)
{
    resetBeforeReading(state, view);
    // Copied before any reader runs; every later step goes by this copy.
    const QString workingPath = state.image.gImagePath;
    PictureFile pictureFile;
    if (!readImage(state, view, workingPath, attachments, pictureFile, error))
        return false;
    finishImage(state, view, workingPath, pictureFile);
    return true;
}

// The folder of an image named relative to the folder the program started in, as a full
// path: the browser and the preferences take a folder that is not a full path for unusable.
QString folderOf(const QString &path)
{
    // "pics/a.sit" gives "pics/"; a bare "a.sit" has no slash and gives ".".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return FolderPlaces::folderText(slash < 0 ? QStringLiteral(".") : path.left(slash + 1));
}

} // namespace

OpenOutcome OpenCurrentImage(ViewerState &state, ImageView &view, SitAttachmentLoader *attachments)
{
    CurrentImage &image = state.image;
    // No image named: nothing is read or shown, and the default outcome is returned.
    if (image.gImagePath.isEmpty()) {
        state.gLoading = false;
        state.gBusy = false;
        return {};
    }
    state.gSourcePath = folderOf(image.gImagePath);
    view.setPictureVisible(false);
    // Held across the zoom changes below and released once they are done.
    state.gZoomHold = true;
    state.gZoom = 1;
    view.letPendingEventsThrough();
    state.gScaleMark2 = 0;
    state.gScaleMark1 = 0;
    // Filled before reading so that applySelectedPalette finds the list's entries.
    FillPaletteCombo(state, view.paletteList());
    view.setPanelVisible(ImageView::Panel::Busy, true);
    view.setPanelVisible(ImageView::Panel::UserRange, false);
    view.setPanelVisible(ImageView::Panel::Legend, false);
    view.setHorizontalColourBarVisible(false);
    view.resetScrollBars();
    view.setLoadingProgress(0);
    view.setLoadingProgressVisible(true);
    view.setBusyPointer(true);
    state.gLoading = false;
    view.setFrameTitle(productTitle() + QStringLiteral(" - ") + image.gImagePath);
    view.setStatusPanelText(PathPanel, image.gImagePath);
    view.repaint();
    state.gZoom = 2;
    view.setPictureZoom(state.gZoom, 1);
    state.gSpotTemp1 = 0;
    state.gSpotFlag1 = 999;
    state.gSpotTemp2 = 0;
    state.gSpotFlag2 = 999;
    state.gZoomHold = false;

    OpenOutcome outcome;
    // On failure the reader's reason lands in the message.
    outcome.opened = OpenImage(state, view, attachments, &outcome.message);

    // The frame buttons are offered for a recording of more than one frame.
    const bool stepsFrames = outcome.opened && image.gImageType == CurrentImage::Rti && image.gFrameCount > 1;
    view.setPanelVisible(ImageView::Panel::FrameControls, stepsFrames);
    if (stepsFrames)
        view.setFrameCounterText(FrameCounterText(image.gFrameIndex, image.gFrameCount));
    // The colour bars get the current palette whether or not the image opened.
    ApplyPalette(view.horizontalColourBar(), state.gPalette);
    ApplyPalette(view.verticalColourBar(), state.gPalette);
    view.setLoadingProgressVisible(false);
    view.setLoadingProgress(0);
    view.hideLoadingCaption();
    if (outcome.opened) {
        view.setPanelVisible(ImageView::Panel::UserRange, true);
        view.setPanelVisible(ImageView::Panel::Legend, true);
        view.setPanelVisible(ImageView::Panel::Busy, false);
        view.setPictureVisible(true);
    } else {
        // Clears gImagePath and gImageName, so a failed open leaves no image named.
        ShowNoImage(state, view);
    }
    // Cleared on both paths, whatever the reader left.
    state.gLoading = false;
    state.gBusy = false;
    view.setBusyPointer(false);
    return outcome;
}

void ShowNoImage(ViewerState &state, ImageView &view)
{
    // Used both after a failed open and on its own; the sound, pointer and visible-light window go
    // first.
    view.stopSound();
    view.restoreDefaultPointer();
    view.unloadVisibleWindow();
    view.setVisibleLightCommandsVisible(false);
    view.setSoundButtonsVisible(false);
    view.setFrameTitle(productTitle());
    state.image.gImagePath.clear();
    state.image.gImageName.clear();
    state.image.gRadiometric = false;
    state.gScaleTopText = QStringLiteral("255");
    state.gScaleBottomText = QStringLiteral("0");
    view.setPictureVisible(false);
    // The no-image state is the start-up one, as after Close: the welcome panel alone.
    view.setPanelVisible(ImageView::Panel::UserRange, false);
    view.setPanelVisible(ImageView::Panel::Legend, false);
    view.setPanelVisible(ImageView::Panel::Busy, true);
    // Every status panel from 1 to 6 is blanked, the path and emissivity panels included.
    for (int panel = 1; panel <= 6; ++panel)
        view.setStatusPanelText(panel, QString());
}
