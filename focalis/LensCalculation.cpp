/*
 * Fills the lens report sheet from the calculator's inputs. Every step goes through single or
 * quotient, which give nothing on overflow, a zero divisor or a non-finite value; the result then
 * becomes 0. The inputs are written to the sheet first and later steps read them back from it. The
 * chain runs from angle to field size, to pixel size (IFOV, and MFOV as three times that), to
 * pixels on the target, to the percentage of the detector.
 */
#include "focalis/LensCalculation.h"

#include "focalis/ReportLayout.h"
#include "platform/ReportSheet.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

using namespace ReportLayout;

namespace {

constexpr float pi = 3.1415927f;

// A working value rounded to 32 bits, or nothing when the step overflowed or failed.
std::optional<float> single(double value)
{
    // Rejects NaN, infinities and magnitudes beyond the float range, so the float cast never
    // overflows.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return std::nullopt;
    return float(value);
}

std::optional<double> quotient(double dividend, double divisor)
{
    // A zero divisor or a non-finite operand gives nothing instead of an infinity or NaN.
    if (divisor == 0.0 || !std::isfinite(dividend) || !std::isfinite(divisor))
        return std::nullopt;
    return dividend / divisor;
}

std::optional<float> singleQuotient(double dividend, double divisor)
{
    const auto q = quotient(dividend, divisor);
    return q ? single(*q) : std::nullopt;
}

// Truncated toward zero into a 32-bit count; nothing when it does not fit.
std::optional<qint32> pixelCount(double dividend, double divisor)
{
    const auto q = quotient(dividend, divisor);
    // A finite quotient can still overflow to infinity, for example a large width over a tiny
    // pixel size.
    if (!q || !std::isfinite(*q))
        return std::nullopt;
    const double whole = std::trunc(*q);
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(whole);
}

QString unitText(const LensCalculationInputs &inputs, int position)
{
    return inputs.unitTexts.value(position);
}

// Rows 13 to 17 give the pixel size in inches for Feet and in millimetres for Meters.
QString pixelSizeUnit(const LensCalculationInputs &inputs)
{
    // Feet maps to the Inches text and Meters to the Millimeters text; any other position keeps
    // its own text.
    int listPosition = inputs.distanceUnit;
    if (inputs.distanceUnit == Feet)
        listPosition = Inches;
    else if (inputs.distanceUnit == Meters)
        listPosition = Millimeters;
    return unitText(inputs, listPosition) + QStringLiteral("/Pixel");
}

// Pixel size per detector pixel from the field size at the distance: inches for US
// distance units, millimetres for metric ones.
std::optional<float> pixelSize(float fieldSize, double detectorPixels, int distanceUnit)
{
    switch (distanceUnit) {
    case Inches:
    case Millimeters:
        return singleQuotient(double(fieldSize), detectorPixels);
    case Feet:
        return singleQuotient(double(fieldSize) * 12, detectorPixels);
    case Meters:
        return singleQuotient(double(fieldSize) * 1000, detectorPixels);
    // An unknown distance unit, such as the default -1, gives nothing, so both pixel sizes become
    // 0.
    default:
        return std::nullopt;
    }
}

// The pixel size moved from inches (US distance) or millimetres (metric distance) into
// the target's unit, for the pixel count only.
std::optional<float> inTargetUnit(float size, int distanceUnit, int targetUnit)
{
    // The pixel size arrives in inches for Inches or Feet distances and in millimetres otherwise.
    const bool fromInches = distanceUnit == Inches || distanceUnit == Feet;
    const double value = size;
    switch (targetUnit) {
    case Inches:
        return fromInches ? single(value) : single(value / 25.4);
    case Feet:
        return fromInches ? single(value / 12) : single(value / 304.8);
    case Millimeters:
        return fromInches ? single(value * 25.4) : single(value);
    case Meters:
        return fromInches ? single(value * 0.0254) : single(value / 1000);
    default:
        // An unknown target unit keeps the size as it is, unlike pixelSize, which gives nothing.
        return size;
    }
}

} // namespace

void CalculateLensReport(const LensCalculationInputs &in, ReportSheet &sheet)
{
    const auto setValue = [&](int row, double value) { sheet.setNumber(row, valueColumn, value); };
    const auto setUnit = [&](int row, const QString &unit) { sheet.setText(row, unitColumn, unit); };
    const auto valueOf = [&](int row) { return sheet.number(row, valueColumn); };

    sheet.setText(lensRow, labelColumn, in.lensName);

    const float fh = single(in.horizontalFov).value_or(0.0f);
    const float fv = single(in.verticalFov).value_or(0.0f);
    // Degrees become radians in float precision: 24 degrees gives about 0.41888.
    const float ah = single(double(pi) / 180.0 * double(fh)).value_or(0.0f);
    const float av = single(double(pi) / 180.0 * double(fv)).value_or(0.0f);
    setValue(fovHorizontalRow, fh);
    setValue(fovVerticalRow, fv);

    const QString distanceUnitText = unitText(in, in.distanceUnit);
    const QString targetUnitText = unitText(in, in.targetUnit);
    // The inputs go onto the sheet here and are read back below with valueOf, so the results
    // follow the numbers as the sheet holds them.
    setValue(distanceRow, in.distance);
    setUnit(distanceRow, distanceUnitText);
    setValue(targetWidthRow, in.targetWidth);
    setUnit(targetWidthRow, targetUnitText);
    setValue(targetHeightRow, in.targetHeight);
    setUnit(targetHeightRow, targetUnitText);
    setValue(detectorWidthRow, in.detectorWidth);
    setValue(detectorHeightRow, in.detectorHeight);

    const double distance = valueOf(distanceRow);
    // The full field is twice the half-angle tangent times the distance. Example: 10 feet at 24
    // degrees gives 10 x tan(0.20944) x 2, about 4.2511 feet.
    const float wh = single(distance * std::tan(double(ah) / 2) * 2).value_or(0.0f);
    const float wv = single(distance * std::tan(double(av) / 2) * 2).value_or(0.0f);
    setValue(fieldWidthRow, wh);
    setUnit(fieldWidthRow, distanceUnitText);
    setValue(fieldHeightRow, wv);
    setUnit(fieldHeightRow, distanceUnitText);

    const double pw = valueOf(detectorWidthRow);
    const double pv = valueOf(detectorHeightRow);
    // Continuing the example, 4.2511 feet x 12 over 320 pixels gives about 0.15942 inches per
    // pixel.
    float ih = pixelSize(wh, pw, in.distanceUnit).value_or(0.0f);
    float iv = pixelSize(wv, pv, in.distanceUnit).value_or(0.0f);
    const QString sizeUnit = pixelSizeUnit(in);
    setValue(ifovHorizontalRow, ih);
    setUnit(ifovHorizontalRow, sizeUnit);
    setValue(ifovVerticalRow, iv);
    setUnit(ifovVerticalRow, sizeUnit);
    // The MFOV rows show three times the IFOV in the same unit: about 0.478 in the example.
    setValue(mfovHorizontalRow, 3.0 * double(ih));
    setUnit(mfovHorizontalRow, sizeUnit);
    setValue(mfovVerticalRow, 3.0 * double(iv));
    setUnit(mfovVerticalRow, sizeUnit);

    // The pixel sizes change to the target unit only after the IFOV and MFOV rows are written.
    // Those rows keep the distance-based unit, while the counts below use the target's.
    ih = inTargetUnit(ih, in.distanceUnit, in.targetUnit).value_or(0.0f);
    iv = inTargetUnit(iv, in.distanceUnit, in.targetUnit).value_or(0.0f);

    // The count is truncated toward zero: a 12-inch target over 0.15942 inches gives 75.27, so 75
    // pixels. A pixel size of 0 makes quotient fail, and the count is 0.
    const qint32 nh = pixelCount(valueOf(targetWidthRow), ih).value_or(0);
    const qint32 nv = pixelCount(valueOf(targetHeightRow), iv).value_or(0);
    const auto percentOf = [](qint32 pixels, double detectorPixels) {
        const auto share = quotient(double(pixels), detectorPixels);
        return share ? single(*share * 100).value_or(0.0f) : 0.0f;
    };
    // The share of the detector in percent: 75 of 320 pixels gives 23.4375.
    const float qh = percentOf(nh, valueOf(detectorWidthRow));
    const float qv = percentOf(nv, valueOf(detectorHeightRow));
    setValue(pixelsHorizontalRow, nh);
    setValue(percentHorizontalRow, qh);
    setValue(pixelsVerticalRow, nv);
    setValue(percentVerticalRow, qv);
}
