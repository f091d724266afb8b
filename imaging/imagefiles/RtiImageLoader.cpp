/*
 * Puts RTI recordings and their frames on screen. LoadRTIImage reads the recording description
 * while a progress bar runs, installs it as the current recording and shows frame 1 through
 * LoadRTIFrame. LoadRTIFrame fetches frame gFrameIndex from the recording file and copies its
 * ranges, stamp and camera range into the viewer state. LoadAPDFrame instead reads a separate
 * frame file and renders it straight into the view's picture row by row, reusing the buffers of
 * the frame shown before. The frame loaders end by hiding the loading caption and zeroing the bar,
 * and every path reports failure through the optional error text.
 */
#include "imaging/imagefiles/RtiImageLoader.h"

#include "imaging/display/Palettes.h"
#include "imaging/display/ScaleTexts.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/RangePanel.h"
#include "imaging/imagefiles/RtiFileReader.h"
#include "imaging/imagefiles/RtiFrameLoader.h"
#include "imaging/state/ViewerState.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/TemperatureUnits.h"
#include "platform/PictureBuffer.h"

#include <algorithm>
#include <functional>
#include <span>

namespace {

constexpr quint32 LoadingColour = 65535; // yellow
constexpr int EmissivityPanel = 4;
constexpr int CameraRangePanel = 5;

// A null error pointer lets callers ignore the reason; the return value still says whether loading
// worked.
void fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
}

double inDisplayUnit(double celsius, const QString &unit)
{
    // Only "F" converts; any other unit text leaves the value in °C.
    return unit == QLatin1String("F") ? CToF(celsius) : celsius;
}

void showFrameCaption(const ViewerState &state, ImageView &view, int frameNumber)
{
    view.showLoadingCaption(GetLangString(180, QStringLiteral("Loading")) + QLatin1Char(' ')
                            + state.image.gImagePath.trimmed() + QStringLiteral(" - ")
                            + GetLangString(287, QStringLiteral("Frame")) + QLatin1Char(' ')
                            + QString::number(frameNumber));
}

// The view's picture at the frame's size.
PictureBuffer &pictureSizedFor(ImageView &view, int width, int height)
{
    PictureBuffer &picture = view.picture();
    // The picture is recreated only when the size changes, so a run of equal-sized frames keeps
    // one 8-bit picture.
    if (picture.ImageWidth() != width || picture.ImageHeight() != height)
        picture.CreateImage(8, width, height, 0);
    return picture;
}

// Sizes, temperatures and rows of a rendered frame whose rows are in the view's picture.
void keepRenderedFrame(ViewerState &state, ImageView &view, RenderedFrame &&rendered)
{
    CurrentImage &image = state.image;
    PictureBuffer &picture = view.picture();
    image.gBufWidth = picture.ImageWidth();
    image.gBufHeight = picture.ImageHeight();
    image.gImageWidth = rendered.width;
    image.gImageHeight = rendered.height;
    image.gTemps = std::move(rendered.temps);
    image.gRows = std::move(rendered.rows);
    ApplyPalette(picture, state.gPalette);
}

// Told after every row rendered, writes the rows into the view's picture in a few groups,
// each once its last row is done and its indices are still at hand, and moves the bar by it.
std::function<void(int, int)> rowsIntoPicture(ImageView &view, PictureBuffer &picture, const std::vector<RowBuffer> &rows)
{
    constexpr int Groups = 10;
    // The lambda holds references to the view, the picture and the rows vector, so all three must
    // outlive it; written counts the rows already copied.
    return [&view, &picture, &rows, written = 0](int rowsDone, int rowCount) mutable {
        // Rows are written once at least a tenth of them is pending, or at the last row. With 480
        // rows, writes happen at 48, 96 … 480; with fewer than 10 rows, each row is written on its
        // own.
        if (rowsDone - written < std::max(1, rowCount / Groups) && rowsDone < rowCount)
            return;
        // The span is built from the rows vector at each call, so rows filled after the writer was
        // made are still seen.
        picture.WriteRows(written, std::span(rows).subspan(std::size_t(written), std::size_t(rowsDone - written)));
        written = rowsDone;
        view.setLoadingProgress(rowsDone / double(rowCount) * 100.0);
    };
}

// Sizes, temperatures and rows of a rendered frame, written into the view's picture.
void showRenderedFrame(ViewerState &state, ImageView &view, RenderedFrame &&rendered)
{
    PictureBuffer &picture = pictureSizedFor(view, rendered.width, rendered.height);
    const std::function<void(int, int)> write = rowsIntoPicture(view, picture, rendered.rows);
    // The rows are already rendered here, so the writer is driven through every row index to copy
    // them in its groups and move the bar.
    for (int y = 1; y <= rendered.height; ++y)
        write(y, rendered.height);
    // The rows must go into the picture before keepRenderedFrame moves them out of rendered.
    keepRenderedFrame(state, view, std::move(rendered));
}

void setScaleTexts(ViewerState &state, double lowCelsius, double highCelsius)
{
    state.gScaleTopText = ScaleText(inDisplayUnit(highCelsius, state.gTempUnit));
    state.gScaleBottomText = ScaleText(inDisplayUnit(lowCelsius, state.gTempUnit));
}

void endFrameDisplay(ImageView &view)
{
    view.hideLoadingCaption();
    view.setLoadingProgress(0);
}

} // namespace

QString FrameCounterText(int frameNumber, int frameCount)
{
    return QString::number(frameNumber) + QLatin1Char(' ') + GetLangString(199, QStringLiteral("of")) + QLatin1Char(' ')
           + QString::number(frameCount);
}

bool LoadRTIFrame(ViewerState &state, ImageView &view, QString *error)
{
    CurrentImage &image = state.image;
    if (!image.gRecording) {
        fail(error, GetLangString(964, QStringLiteral("No recording is open.")));
        return false;
    }
    showFrameCaption(state, view, image.gFrameIndex);
    RtiFrameLoad load = RtiFrameLoader::loadStoredFrame(image.gImagePath, *image.gRecording, image.gFrameIndex);
    // On failure, the ranges, stamp and picture keep the previous frame's values; only the caption
    // and bar are reset.
    if (!load.ok) {
        endFrameDisplay(view);
        fail(error, load.error);
        return false;
    }
    TemperatureRangeSet &ranges = state.ranges;
    ranges.gDataMin = load.dataMin;
    ranges.gDataMax = load.dataMax;
    ranges.gViewLow = load.viewLow;
    ranges.gViewHigh = load.viewHigh;
    // A missing date or time keeps the text shown before.
    if (load.date)
        image.gImageDate = *load.date;
    if (load.time)
        image.gImageTime = *load.time;
    // loadFromVersion3File sets both camera range ends together, so testing the low end covers the
    // high end too.
    if (load.camRangeLow) {
        image.gCamRangeLow = *load.camRangeLow;
        image.gCamRangeHigh = *load.camRangeHigh;
    }
    setScaleTexts(state, load.viewLow, load.viewHigh);
    showRenderedFrame(state, view, std::move(load.rendered));
    endFrameDisplay(view);
    return true;
}

bool LoadRTIImage(ViewerState &state, ImageView &view, const QString &name, QString *error)
{
    view.setLoadingProgressColour(LoadingColour);
    // A long recording shows what is being read, and the bar moving, while it is read.
    view.showLoadingCaption(GetLangString(180, QStringLiteral("Loading")) + QLatin1Char(' ')
                           + state.image.gImagePath.trimmed());
    RtiReadResult result = RtiFileReader::readFile(state.image.gImagePath,
                                                   [&view](double percent) { view.setLoadingProgress(percent); });
    // The bar is zeroed whether or not the read worked.
    view.setLoadingProgress(0);
    if (!result.ok) {
        fail(error, result.error);
        return false;
    }
    const RtiRecording &recording = result.recording;
    // A version-5.0 trailer reads successfully but has frameCount 0, so it is refused here.
    if (recording.frameCount <= 0) {
        fail(error, GetLangString(965, QStringLiteral("%1 holds no frames that Pyrelle Viewer can show.")).arg(state.image.gImagePath));
        return false;
    }
    CurrentImage &image = state.image;
    // The current recording is kept so that a failure of frame 1 can put it back.
    const auto previous = image.gRecording;
    image.gRecording = std::make_shared<const RtiRecording>(std::move(result.recording));
    const RtiRecording &held = *image.gRecording;
    image.gFrameCount = held.frameCount;
    // LoadRTIFrame reads the recording and the frame number from the state, so both must be set
    // before it is called.
    image.gFrameIndex = 1;

    view.setCommentCaption(held.comment);
    view.setMemoCaption(QString::number(held.frameCount));
    image.gEmissivity = held.emissivity;
    view.setStatusPanelText(EmissivityPanel, GetLangString(160, QStringLiteral("Emissivity")) + QStringLiteral(": ")
                                                 + FormatNumber(image.gEmissivity, 2));
    image.gImageDate = held.date;
    image.gImageTime = held.time;
    // Version-3.0 recordings get their camera range per frame in LoadRTIFrame instead.
    if (held.kind == RtiRecording::Kind::Trailer) {
        image.gCamRangeLow = held.trailer.camRangeLow;
        image.gCamRangeHigh = held.trailer.camRangeHigh;
    }
    view.showLoadingCaption(GetLangString(180, QStringLiteral("Loading")) + QLatin1Char(' ') + name.trimmed());
    PictureBuffer &picture = view.picture();
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    // The picture is made at the recording's size up front, so showing frame 1 finds it already
    // sized and does not recreate it.
    picture.CreateImage(8, held.width, held.height, 0);
    view.repaint();

    if (!LoadRTIFrame(state, view, error)) {
        image.gRecording = previous;
        return false;
    }
    image.gRadiometric = true;
    view.setRangeModeButtonVisible(true);
    view.setStatusPanelText(CameraRangePanel,
                            CameraRangeText(image.gCamRangeLow, image.gCamRangeHigh, state.gTempUnit));
    const TemperatureRangeSet &ranges = state.ranges;
    // The range panel is set up from the ranges that LoadRTIFrame has just stored for frame 1.
    SetUpRangePanel(state, view, ranges.gDataMin, ranges.gDataMax, ranges.gViewLow, ranges.gViewHigh);
    image.gImageType = CurrentImage::Rti;
    return true;
}

bool LoadAPDFrame(ViewerState &state, ImageView &view, int frameNumber, std::optional<RangeBoxTexts> boxes,
                  QString *error)
{
    CurrentImage &image = state.image;
    // A frame outside 1 … gFrameCount, or no open recording, is refused before anything is shown.
    if (!image.gRecording || frameNumber < 1 || frameNumber > image.gFrameCount) {
        fail(error, GetLangString(966, QStringLiteral("The recording has no frame %1.")).arg(frameNumber));
        return false;
    }
    showFrameCaption(state, view, frameNumber);
    view.setLoadingProgressVisible(true);

    RtiFrameLoader::ApdFrameRead read =
        RtiFrameLoader::readApdFrame(image.gImagePath, *image.gRecording, frameNumber, std::move(image.gFrameValues));
    if (!read.ok) {
        endFrameDisplay(view);
        view.setLoadingProgressVisible(false);
        fail(error, read.error);
        return false;
    }
    // Shown over the boxes, read as single-precision numbers before any unit conversion, or
    // over the frame's own extremes.
    float low = read.extremes.min;
    float high = read.extremes.max;
    if (boxes) {
        const float boxLow = float(ParseNumber(boxes->low));
        const float boxHigh = float(ParseNumber(boxes->high));
        const bool fahrenheit = state.gTempUnit == QLatin1String("F");
        // Box texts are in the display unit but rendering needs °C, so Fahrenheit values are
        // converted, while the scale texts keep the typed numbers.
        low = float(fahrenheit ? FToC(boxLow) : boxLow);
        high = float(fahrenheit ? FToC(boxHigh) : boxHigh);
        state.gScaleTopText = ScaleText(boxHigh);
        state.gScaleBottomText = ScaleText(boxLow);
    } else {
        setScaleTexts(state, read.extremes.min, read.extremes.max);
    }
    image.gFrameIndex = frameNumber;
    view.setFrameCounterText(FrameCounterText(frameNumber, image.gFrameCount));
    // The view range records the frame's own extremes even when boxes set the rendering range.
    state.ranges.gViewLow = read.extremes.min;
    state.ranges.gViewHigh = read.extremes.max;
    image.gStamp.Width = short(read.frame.width());
    image.gStamp.Height = short(read.frame.height());
    // The frame is read: the memory of the one shown until now takes it, and the picture its
    // rows as they are rendered.
    RenderedFrame rendered{0, 0, std::move(image.gTemps), std::move(image.gRows)};
    PictureBuffer &picture = pictureSizedFor(view, read.frame.width(), read.frame.height());
    // Rows reach the picture while rendering runs, in the writer's groups, so the bar moves during
    // the render.
    FrameRenderer::renderInto(read.frame, low, high, rendered, rowsIntoPicture(view, picture, rendered.rows));
    keepRenderedFrame(state, view, std::move(rendered));
    // The values go back into gFrameValues so the next call can reuse them.
    image.gFrameValues = std::move(read.frame).takeValues();
    endFrameDisplay(view);
    view.setLoadingProgressVisible(false);
    return true;
}
