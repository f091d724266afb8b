/*
 * Walks an 8-bit picture row by row and turns each row into palette indices clamped to 0..255. For
 * TXI and calibrated bitmaps it also fills a row-major temperature per pixel, and for calibrated
 * ones it tracks their extremes. An inverted picture then has each row flipped and written back
 * into the picture.
 */
#include "imaging/imagefiles/BitmapRowPass.h"

#include "platform/PictureBuffer.h"

#include <algorithm>

namespace BitmapRowPass {
namespace {

// A TXI file takes its range from its reserved words even when it also carries a calibration; any
// other kind reaches here only when run found its calibration present.
float temperatureOf(const BitmapKindData &bitmap, int index)
{
    if (bitmap.kind == BitmapKindData::Kind::Txi)
        return bitmap.txiRange.temperatureOfIndex(index);
    return bitmap.calibration->temperatureOfIndex(index);
}

} // namespace

BitmapRowPassResult run(PictureBuffer &picture, const BitmapKindData &bitmap, bool inverted,
                        const std::function<void(double percent)> &progress)
{
    const int width = picture.ImageWidth();
    const int height = picture.ImageHeight();
    // Only calibrated bitmaps move dataMin and dataMax; a TXI file leaves them at 9999 and −9999.
    const bool calibrated = bitmap.kind == BitmapKindData::Kind::Calibrated && bitmap.calibration;
    const bool hasTemperatures = bitmap.kind == BitmapKindData::Kind::Txi || calibrated;

    BitmapRowPassResult result;
    result.rows.assign(std::size_t(height), RowBuffer(std::size_t(width), 0));
    if (hasTemperatures)
        result.temps.assign(std::size_t(width) * std::size_t(height), 0.0f);
    std::vector<qint32> values(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        // Told before each row is read: with a height of 4 the calls give 25, 50, 75 and 100.
        if (progress)
            progress(double(y + 1) / height * 100.0);
        picture.ReadRow(y, values);
        RowBuffer &row = result.rows[std::size_t(y)];
        for (int x = 0; x < width; ++x) {
            // A value of 300 becomes 255 and one of −3 becomes 0.
            const int index = std::clamp<int>(values[std::size_t(x)], 0, 255);
            row[std::size_t(x)] = index;
            if (!hasTemperatures)
                continue;
            // Taken from the index as the file stores it, before any inversion below.
            const float t = temperatureOf(bitmap, index);
            result.temps[std::size_t(y) * std::size_t(width) + std::size_t(x)] = t;
            if (calibrated) {
                result.dataMin = std::min(result.dataMin, t);
                result.dataMax = std::max(result.dataMax, t);
            }
        }
        if (inverted) {
            for (std::size_t x = 0; x < row.size(); ++x) {
                row[x] = 255 - row[x];
                // values is reused to hold the flipped row for writing back, so index 200 is
                // stored as 55.
                values[x] = row[x];
            }
            picture.WriteRow(y, values);
        }
    }
    return result;
}

} // namespace BitmapRowPass
