/*
 * Loads a BIN raw frame as the current image. It clears the captions, shows the loading caption
 * and reads the file. Only when the read succeeds does it replace the image grid, the
 * temperatures, the camera range and the SIT range set, and then show the range panel.
 */
#include "imaging/imagefiles/BinImageLoader.h"

#include "imaging/imagefiles/BinFileReader.h"
#include "imaging/imagefiles/GridPicture.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/RangePanel.h"
#include "imaging/state/ViewerState.h"

namespace {

constexpr quint32 LoadingColour = 65535; // yellow
constexpr int CameraRangePanel = 5;

} // namespace

bool LoadBINImage(ViewerState &state, ImageView &view, const QString &path, QString *error)
{
    view.setCommentCaption(QString());
    view.setMemoCaption(QString());
    // The caption shows the path argument, but the file read is state.image.gImagePath.
    view.showLoadingCaption(QStringLiteral("Loading ") + path.trimmed());
    view.setLoadingProgressColour(LoadingColour);
    BinReadResult result = BinFileReader::readFile(state.image.gImagePath);
    // Failure returns before any image state changes; only the captions and the progress colour
    // have been set.
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    CurrentImage &image = state.image;
    CreateGridPicture(image, view, BinImageData::Width, BinImageData::Height);
    image.gTemps = std::move(result.image.temps);
    // One zeroed row buffer for each image row, each as wide as the dimensions CreateGridPicture
    // just set.
    image.gRows.assign(std::size_t(image.gImageHeight), RowBuffer(std::size_t(image.gImageWidth), 0));
    // The camera range is fixed at −40 to 120 for every BIN file.
    image.gCamRangeLow = -40;
    image.gCamRangeHigh = 120;

    TemperatureRangeSet &ranges = state.ranges;
    // The stored range and the view range both take the frame's own extremes.
    ranges.gSitDataMin = ranges.gSitViewLow = result.image.dataMin;
    ranges.gSitDataMax = ranges.gSitViewHigh = result.image.dataMax;

    image.gRadiometric = true;
    view.setRangeModeButtonVisible(true);
    view.setStatusPanelText(CameraRangePanel, QString());
    SetUpRangePanel(state, view, ranges.gSitDataMin, ranges.gSitDataMax, ranges.gSitViewLow, ranges.gSitViewHigh);
    image.gImageType = CurrentImage::Sit;
    return true;
}
