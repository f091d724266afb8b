/*
 * Loads a TMP file into the viewer. LoadTMPImage shows a loading caption and reads the file with a
 * callback that drives the loading bar. Only on success does it hand the decoded data to
 * applyTmpImage, which copies headers, texts, temperatures and ranges into the current image and
 * updates the view's panels. A failed read leaves the current image as it was.
 */
#include "imaging/imagefiles/TmpImageLoader.h"

#include "imaging/display/ScaleTexts.h"
#include "imaging/imagefiles/GridPicture.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/RangePanel.h"
#include "imaging/imagefiles/TmpFileReader.h"
#include "imaging/state/ViewerState.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"

namespace {

constexpr quint32 LoadingColour = 65535; // yellow
constexpr int EmissivityPanel = 4;
constexpr int CameraRangePanel = 5;

void applyTmpImage(ViewerState &state, ImageView &view, TmpImageData &&data)
{
    CurrentImage &image = state.image;
    TemperatureRangeSet &ranges = state.ranges;
    image.gOpenedFile = data.opened;
    image.gIsTmp2617 = data.isSmallKind;
    // Only the header of the file's own kind is replaced; the other kind's header keeps its
    // earlier bytes.
    if (data.isSmallKind)
        image.gTmp2617Header = data.header2617;
    else
        image.gTmpHeader = data.header;
    image.gImageTime = data.time;
    image.gImageDate = data.date;
    view.setCommentCaption(data.comment);
    view.setMemoCaption(data.memo);

    // The picture is made before gRows, which is sized from gImageWidth and gImageHeight as they
    // stand afterwards; gTemps is moved, leaving data.temps empty.
    CreateGridPicture(image, view, data.width, data.height);
    image.gTemps = std::move(data.temps);
    image.gRows.assign(std::size_t(image.gImageHeight), RowBuffer(std::size_t(image.gImageWidth), 0));

    image.gEmissivity = data.emissivity;
    view.setStatusPanelText(EmissivityPanel, GetLangString(160, QStringLiteral("Emissivity")) + QStringLiteral(": ")
                                                 + FormatNumber(image.gEmissivity, 2));
    // The small kind gives no measuring limits, so gLowerLimit and gUpperLimit keep the values of
    // the image opened before.
    if (!data.isSmallKind) {
        image.gLowerLimit = data.lowerLimit;
        image.gUpperLimit = data.upperLimit;
    }
    image.gCamRangeLow = data.camRangeLow;
    image.gCamRangeHigh = data.camRangeHigh;
    image.gLevel = data.level;
    image.gSens = data.sens;
    // TMP ranges go in the plain half of the range set, not the Sit half.
    ranges.gDataMin = data.dataMin;
    ranges.gDataMax = data.dataMax;
    ranges.gViewLow = data.viewLow;
    ranges.gViewHigh = data.viewHigh;

    image.gRadiometric = true;
    view.setRangeModeButtonVisible(true);
    view.setStatusPanelText(CameraRangePanel,
                            CameraRangeText(image.gCamRangeLow, image.gCamRangeHigh, state.gTempUnit));
    SetUpRangePanel(state, view, ranges.gDataMin, ranges.gDataMax, ranges.gViewLow, ranges.gViewHigh);
    image.gImageType = CurrentImage::Tmp;
}

} // namespace

bool LoadTMPImage(ViewerState &state, ImageView &view, const QString &name, QString *error)
{
    view.showLoadingCaption(GetLangString(180, QStringLiteral("Loading")) + QLatin1Char(' ') + name.trimmed());
    view.setLoadingProgressColour(LoadingColour);
    // The file comes from gImagePath; name only labels the caption.
    TmpReadResult result =
        TmpFileReader::readFile(state.image.gImagePath, [&view](double percent) { view.setLoadingProgress(percent); });
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    applyTmpImage(state, view, std::move(result.image));
    return true;
}
