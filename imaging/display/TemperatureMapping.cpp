/*
 * Maps the current image's temperatures into palette-index rows and the view's picture over a °C
 * range. Both entry points go through mapImage. It first corrects the ends, writes the scale texts
 * and redraws the legend, then maps row by row. ToggleRangeMode flips the mode indicator and picks
 * the matching pair of ends from the file kind.
 */
#include "imaging/display/TemperatureMapping.h"

#include "imaging/display/DisplayMapping.h"
#include "imaging/display/DisplayView.h"
#include "platform/FileFacts.h"
#include "imaging/display/ScaleLegend.h"
#include "imaging/display/ScaleTexts.h"
#include "imaging/state/ViewerState.h"

#include "common/TemperatureUnits.h"
#include "platform/PictureBuffer.h"

#include <algorithm>

namespace {

constexpr int NarrowColumns = 255;

void writeScaleTexts(ViewerState &state, float lo, float hi)
{
    double top = hi, bottom = lo;
    if (state.gTempUnit == QLatin1String("F")) {
        top = CToF(hi);
        bottom = CToF(lo);
    }
    state.gScaleTopText = ScaleText(top);
    state.gScaleBottomText = ScaleText(bottom);
}

void mapImage(ViewerState &state, DisplayView &view, float &lo, float &hi, int columns)
{
    // The ends are corrected through the references, so the caller, the scale texts and the legend
    // all see the same range.
    DisplayMapping::CorrectEqualEnds(lo, hi, view.rangeSliderMaximum());
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(lo, hi);
    writeScaleTexts(state, lo, hi);
    // The legend reads the scale texts just written, so it must come after writeScaleTexts.
    UpdateScaleLegend(state, view);

    CurrentImage &image = state.image;
    const int height = std::max(0, image.gImageHeight);
    const int width = std::max(0, image.gImageWidth);
    // The column count never exceeds the width: with 255 narrow columns and a 160-wide image, all
    // 160 are mapped.
    columns = std::clamp(columns, 0, width);
    // Rows are only grown, never shrunk, and each new cell starts at zero.
    if (int(image.gRows.size()) < height)
        image.gRows.resize(std::size_t(height));
    PictureBuffer &picture = view.picture();
    for (int y = 0; y < height; ++y) {
        if (view.mappingProgressVisible())
            view.setMappingProgress((y + 1) / double(height) * 100.0);
        RowBuffer &row = image.gRows[std::size_t(y)];
        if (int(row.size()) < width)
            row.resize(std::size_t(width), 0);
        DisplayMapping::MapRow(scale, image.gTemps, width, y, columns, row);
        picture.WriteRow(y, row);
    }
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    view.restoreDefaultPointer();
}

bool mapsEveryColumn(const QString &path)
{
    for (const char *kind : {"TXI", "SEQ", "BMP", "RTI"}) {
        if (FileFacts::hasExtension(path, QString::fromLatin1(kind)))
            return true;
    }
    return false;
}

} // namespace

void ApplyDisplayRange(ViewerState &state, DisplayView &view, float &lo, float &hi)
{
    // Paths that are not TXI, SEQ, BMP or RTI map only 255 columns.
    const int columns = mapsEveryColumn(state.image.gImagePath) ? state.image.gImageWidth : NarrowColumns;
    mapImage(state, view, lo, hi, columns);
}

void ApplyDisplayRangeAll(ViewerState &state, DisplayView &view, float &lo, float &hi)
{
    mapImage(state, view, lo, hi, state.image.gImageWidth);
}

void ToggleRangeMode(ViewerState &state, DisplayView &view)
{
    const CurrentImage &image = state.image;
    const TemperatureRangeSet &r = state.ranges;
    // TMP files and radiometric bitmaps use the plain range set; every other image uses the SIT
    // set.
    const bool plainSet = FileFacts::hasExtension(image.gImagePath, QStringLiteral("TMP"))
                          || (FileFacts::hasExtension(image.gImagePath, QStringLiteral("BMP")) && image.gRadiometric);
    float lo = 0, hi = 0;
    // Red switches to green and shows the image's own extremes; green switches back to red and
    // shows the stored view range.
    if (view.rangeModeColour() == DisplayView::RangeModeRed) {
        view.setRangeModeColour(DisplayView::RangeModeGreen);
        view.setRangeModePicture(1);
        lo = plainSet ? r.gDataMin : r.gSitDataMin;
        hi = plainSet ? r.gDataMax : r.gSitDataMax;
    } else {
        view.setRangeModeColour(DisplayView::RangeModeRed);
        view.setRangeModePicture(0);
        lo = plainSet ? r.gViewLow : r.gSitViewLow;
        hi = plainSet ? r.gViewHigh : r.gSitViewHigh;
    }
    // For the plain set the file kind still decides the columns: a TMP maps 255 and a BMP maps all
    // of them.
    if (plainSet)
        ApplyDisplayRange(state, view, lo, hi);
    else
        ApplyDisplayRangeAll(state, view, lo, hi);
}
