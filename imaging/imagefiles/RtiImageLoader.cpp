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

namespace {

constexpr quint32 LoadingColour = 65535; // yellow
constexpr int EmissivityPanel = 4;
constexpr int CameraRangePanel = 5;

void fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
}

double inDisplayUnit(double celsius, const QString &unit)
{
    return unit == QLatin1String("F") ? CToF(celsius) : celsius;
}

void showFrameCaption(const ViewerState &state, ImageView &view, int frameNumber)
{
    view.showLoadingCaption(GetLangString(180, QStringLiteral("Loading")) + QLatin1Char(' ')
                            + state.image.gImagePath.trimmed() + QStringLiteral(" - ")
                            + GetLangString(287, QStringLiteral("Frame")) + QLatin1Char(' ')
                            + QString::number(frameNumber));
}

// Sizes, temperatures and rows of a rendered frame, written into the view's picture.
void showRenderedFrame(ViewerState &state, ImageView &view, RenderedFrame &&rendered)
{
    CurrentImage &image = state.image;
    PictureBuffer &picture = view.picture();
    if (picture.ImageWidth() != rendered.width || picture.ImageHeight() != rendered.height)
        picture.CreateImage(8, rendered.width, rendered.height, 0);
    image.gBufWidth = picture.ImageWidth();
    image.gBufHeight = picture.ImageHeight();
    image.gImageWidth = rendered.width;
    image.gImageHeight = rendered.height;
    image.gTemps = std::move(rendered.temps);
    image.gRows = std::move(rendered.rows);
    for (int y = 0; y < image.gImageHeight; ++y) {
        view.setLoadingProgress((y + 1) / double(image.gImageHeight) * 100.0);
        picture.WriteRow(y, image.gRows[std::size_t(y)]);
    }
    ApplyPalette(picture, state.gPalette);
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
    if (load.date)
        image.gImageDate = *load.date;
    if (load.time)
        image.gImageTime = *load.time;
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
    view.setLoadingProgress(0);
    if (!result.ok) {
        fail(error, result.error);
        return false;
    }
    const RtiRecording &recording = result.recording;
    if (recording.frameCount <= 0) {
        fail(error, GetLangString(965, QStringLiteral("%1 holds no frames that Pyrelle Viewer can show.")).arg(state.image.gImagePath));
        return false;
    }
    CurrentImage &image = state.image;
    const auto previous = image.gRecording;
    image.gRecording = std::make_shared<const RtiRecording>(std::move(result.recording));
    const RtiRecording &held = *image.gRecording;
    image.gFrameCount = held.frameCount;
    image.gFrameIndex = 1;

    view.setCommentCaption(held.comment);
    view.setMemoCaption(QString::number(held.frameCount));
    image.gEmissivity = held.emissivity;
    view.setStatusPanelText(EmissivityPanel, GetLangString(160, QStringLiteral("Emissivity")) + QStringLiteral(": ")
                                                 + FormatNumber(image.gEmissivity, 2));
    image.gImageDate = held.date;
    image.gImageTime = held.time;
    if (held.kind == RtiRecording::Kind::Trailer) {
        image.gCamRangeLow = held.trailer.camRangeLow;
        image.gCamRangeHigh = held.trailer.camRangeHigh;
    }
    view.showLoadingCaption(GetLangString(180, QStringLiteral("Loading")) + QLatin1Char(' ') + name.trimmed());
    PictureBuffer &picture = view.picture();
    picture.SetFileFormat(PictureBuffer::BmpFormat);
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
    SetUpRangePanel(state, view, ranges.gDataMin, ranges.gDataMax, ranges.gViewLow, ranges.gViewHigh);
    image.gImageType = CurrentImage::Rti;
    return true;
}

bool LoadAPDFrame(ViewerState &state, ImageView &view, int frameNumber, std::optional<RangeBoxTexts> boxes,
                  QString *error)
{
    CurrentImage &image = state.image;
    if (!image.gRecording || frameNumber < 1 || frameNumber > image.gFrameCount) {
        fail(error, GetLangString(966, QStringLiteral("The recording has no frame %1.")).arg(frameNumber));
        return false;
    }
    showFrameCaption(state, view, frameNumber);
    view.setLoadingProgressVisible(true);

    std::optional<RtiFrameLoader::Range> shownRange;
    // The boxes are read as single-precision numbers, before any unit conversion.
    float boxLow = 0;
    float boxHigh = 0;
    if (boxes) {
        boxLow = float(ParseNumber(boxes->low));
        boxHigh = float(ParseNumber(boxes->high));
        const bool fahrenheit = state.gTempUnit == QLatin1String("F");
        shownRange = RtiFrameLoader::Range{float(fahrenheit ? FToC(boxLow) : boxLow),
                                           float(fahrenheit ? FToC(boxHigh) : boxHigh)};
    }
    RtiFrameLoad load = RtiFrameLoader::loadApdFrame(image.gImagePath, *image.gRecording, frameNumber, shownRange);
    if (!load.ok) {
        endFrameDisplay(view);
        view.setLoadingProgressVisible(false);
        fail(error, load.error);
        return false;
    }
    image.gFrameIndex = frameNumber;
    view.setFrameCounterText(FrameCounterText(frameNumber, image.gFrameCount));
    state.ranges.gViewLow = load.viewLow;
    state.ranges.gViewHigh = load.viewHigh;
    if (boxes) {
        state.gScaleTopText = ScaleText(boxHigh);
        state.gScaleBottomText = ScaleText(boxLow);
    } else {
        setScaleTexts(state, load.viewLow, load.viewHigh);
    }
    image.gStamp.Width = short(load.rendered.width);
    image.gStamp.Height = short(load.rendered.height);
    showRenderedFrame(state, view, std::move(load.rendered));
    endFrameDisplay(view);
    view.setLoadingProgressVisible(false);
    return true;
}
