/*
 * Loads picture files into the view's picture and finishes them for display. Each loader first
 * opens the path as a regular file, so a folder, device or unreadable file is named before the
 * picture's own decoder runs, and then records the image type and clears the status and caption
 * texts. For bitmaps, BitmapKinds reads the file first to choose plain, TXI or calibrated, and a
 * calibration seeds the ranges. The calls run in order: a loader, then ApplyPictureRange once the
 * image size is known, then RunPictureRowPass once the palette is applied; each step reads the
 * state the one before it left.
 */
#include "imaging/imagefiles/PictureImageLoader.h"

#include "common/LangStrings.h"
#include "imaging/display/ScaleTexts.h"
#include "imaging/imagefiles/BitmapRowPass.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/RangePanel.h"
#include "imaging/imagefiles/ReaderMessages.h"
#include "imaging/state/ViewerState.h"

#include "common/TemperatureUnits.h"
#include "platform/FileFacts.h"
#include "platform/PictureBuffer.h"
#include "platform/RegularFile.h"

namespace {

// Status panel index that emptyTexts clears along with the comment and memo captions.
constexpr int CameraRangePanel = 5;

// Only the exact unit "F" converts; any other unit string returns the Celsius value unchanged, so
// 100 gives 212 for "F" and 100 otherwise.
double inDisplayUnit(double celsius, const QString &unit)
{
    return unit == QLatin1String("F") ? CToF(celsius) : celsius;
}

// error may be null, and then the caller learns only that the load failed; with a message, the
// refusal from RegularFile comes first and the decoder's own ErrorText second.
bool loadPicture(ImageView &view, const QString &path, int format, QString *error)
{
    // The picture's own reader refuses such a file too; this names the refusal for the user.
    if (const RegularFile file = RegularFile::open(path); !file.ok()) {
        if (error)
            *error = ReaderMessages::cannotOpen(path, file);
        return false;
    }
    PictureBuffer &picture = view.picture();
    picture.SetFileFormat(format);
    picture.SetFileName(path);
    if (picture.LoadFromFile())
        return true;
    if (error)
        *error = GetLangString(970, QStringLiteral("%1 cannot be shown: %2")).arg(path, picture.ErrorText());
    return false;
}

void emptyTexts(ImageView &view)
{
    view.setStatusPanelText(CameraRangePanel, QString());
    view.setCommentCaption(QString());
    view.setMemoCaption(QString());
}

} // namespace

bool LoadBMPImage(ViewerState &state, ImageView &view, const QString &path, BitmapKindData &bitmap, QString *error)
{
    const bool isTxi = FileFacts::hasExtension(path, QStringLiteral("TXI"));
    // The bitmap kind is read before the picture is loaded, so a file whose header or trailer does
    // not fit is refused before the view's picture is given its format and name.
    const BitmapKindResult kind = BitmapKinds::readFile(state.image.gImagePath, isTxi);
    if (!kind.ok) {
        if (error)
            *error = kind.error;
        return false;
    }
    if (!loadPicture(view, state.image.gImagePath, PictureBuffer::BmpFormat, error))
        return false;
    // The caller's bitmap is written only after both reads succeed, so a failed load leaves it as
    // it was.
    bitmap = kind.bitmap;
    emptyTexts(view);
    const bool calibrated = bitmap.kind == BitmapKindData::Kind::Calibrated;
    // Radiometric status and the range mode button follow whether any calibration is present, not
    // the kind alone.
    state.image.gRadiometric = bitmap.calibration.has_value();
    view.setRangeModeButtonVisible(bitmap.calibration.has_value());
    // Both the shown range and the data range start at the calibration's end points, tempAt0 low
    // and tempAt255 high; RunPictureRowPass later replaces only the data range with the measured
    // minimum and maximum.
    if (calibrated) {
        TemperatureRangeSet &ranges = state.ranges;
        ranges.gViewHigh = ranges.gDataMax = bitmap.calibration->tempAt255;
        ranges.gViewLow = ranges.gDataMin = bitmap.calibration->tempAt0;
    }
    state.image.gImageType = CurrentImage::Bmp;
    return true;
}

bool LoadTIFImage(ViewerState &state, ImageView &view, const QString &path, QString *error)
{
    if (!loadPicture(view, path, PictureBuffer::TiffFormat, error))
        return false;
    state.image.gImageType = CurrentImage::Tiff;
    emptyTexts(view);
    return true;
}

bool LoadJPGImage(ViewerState &state, ImageView &view, const QString &path, QString *error)
{
    if (!loadPicture(view, path, PictureBuffer::JpegFormat, error))
        return false;
    state.image.gImageType = CurrentImage::Jpeg;
    emptyTexts(view);
    return true;
}

void ApplyPictureRange(ViewerState &state, ImageView &view, const BitmapKindData &bitmap)
{
    CurrentImage &image = state.image;
    TemperatureRangeSet &ranges = state.ranges;
    switch (bitmap.kind) {
    case BitmapKindData::Kind::Txi:
        // One zero temperature per pixel, with the product taken in size_t; this needs gImageWidth
        // and gImageHeight set first, which is why the step waits for the picture's size.
        image.gTemps.assign(std::size_t(image.gImageWidth) * std::size_t(image.gImageHeight), 0.0f);
        ranges.gViewHigh = ranges.gDataMax = bitmap.txiRange.high;
        ranges.gViewLow = ranges.gDataMin = bitmap.txiRange.low;
        // The ranges stay in Celsius; only the scale texts are converted to the display unit.
        state.gScaleTopText = ScaleText(inDisplayUnit(ranges.gViewHigh, state.gTempUnit));
        state.gScaleBottomText = ScaleText(inDisplayUnit(ranges.gViewLow, state.gTempUnit));
        SetUpRangePanel(state, view, ranges.gDataMin, ranges.gDataMax, ranges.gViewLow, ranges.gViewHigh);
        image.gRadiometric = true;
        image.gImageType = CurrentImage::Txi;
        break;
    case BitmapKindData::Kind::Calibrated:
        // Calibrated bitmaps keep the ranges LoadBMPImage set; their range panel waits for
        // RunPictureRowPass, which knows the measured data range.
        image.gTemps.assign(std::size_t(image.gImageWidth) * std::size_t(image.gImageHeight), 0.0f);
        state.gScaleTopText = ScaleText(inDisplayUnit(bitmap.calibration->tempAt255, state.gTempUnit));
        state.gScaleBottomText = ScaleText(inDisplayUnit(bitmap.calibration->tempAt0, state.gTempUnit));
        break;
    case BitmapKindData::Kind::Plain:
        // Plain bitmaps show palette units, so both scale texts are empty.
        state.gScaleTopText.clear();
        state.gScaleBottomText.clear();
        image.gRadiometric = false;
        break;
    }
}

void RunPictureRowPass(ViewerState &state, ImageView &view, const BitmapKindData &bitmap)
{
    CurrentImage &image = state.image;
    // The pass reports its progress to the view as a percentage; gPaletteInverted is passed so the
    // pass can invert a grey own palette.
    BitmapRowPassResult result = BitmapRowPass::run(view.picture(), bitmap, state.gPaletteInverted,
                                                    [&view](double percent) { view.setLoadingProgress(percent); });
    image.gRows = std::move(result.rows);
    // Temperatures are replaced only when the pass yields some; otherwise the zero buffer from
    // ApplyPictureRange remains.
    if (!result.temps.empty())
        image.gTemps = std::move(result.temps);
    // Only calibrated bitmaps take their data range from the pixels; a TXI keeps the range its
    // file states.
    if (bitmap.kind == BitmapKindData::Kind::Calibrated) {
        TemperatureRangeSet &ranges = state.ranges;
        ranges.gDataMin = result.dataMin;
        ranges.gDataMax = result.dataMax;
        SetUpRangePanel(state, view, ranges.gDataMin, ranges.gDataMax, ranges.gViewLow, ranges.gViewHigh);
    }
}
