/*
 * Tests fill a blank report sheet from a set of lens inputs and check each value cell's number,
 * shown text and unit text against worked figures. Filled applies the layout template before the
 * calculation writes into the same sheet, and expectCells compares a list of rows against a
 * relative tolerance. The cases cover English and metric units, targets wider than the field of
 * view, inputs that make a step divide by zero or overflow, a custom lens name and unit texts, and
 * the template's own labels, formats and print settings.
 */
#include "focalis/LensCalculation.h"
#include "focalis/ReportLayout.h"
#include "platform/ReportSheet.h"

#include "WorkedExample.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace ReportLayout;
using WorkedExample::englishUnits;
using WorkedExample::firstWorkedExample;

namespace {

// One calculated report: the constructor lays down the template and then runs CalculateLensReport
// on that sheet, and the accessors read a row's value and unit columns.
struct Filled
{
    ReportSheet sheet;
    explicit Filled(const LensCalculationInputs &in)
    {
        applyTemplate(sheet);
        CalculateLensReport(in, sheet);
    }
    double value(int row) const { return sheet.number(row, valueColumn); }
    // The shown text follows the cell's number format, so 4.2511315 reads back as "4.25" in a
    // "0.00" cell.
    QString shown(int row) const { return sheet.shownText(row, valueColumn); }
    QString unit(int row) const { return sheet.text(row, unitColumn); }
};

// Expected number, formatted text and unit text for one row, with the texts given as UTF-8.
struct CellExpectation
{
    int row;
    double value;
    const char *shown;
    const char *unit;
};

void expectCells(const Filled &report, std::initializer_list<CellExpectation> cells)
{
    for (const auto &cell : cells) {
        // Labels any failure with its row, since all rows are checked in one loop.
        SCOPED_TRACE(testing::Message() << "row " << cell.row);
        // The tolerance is relative, 1e-7 of the expected value, plus 1e-12 so that an expected 0
        // still allows a tiny difference; for 320 that allows 3.2e-5.
        EXPECT_NEAR(report.value(cell.row), cell.value, std::abs(cell.value) * 1e-7 + 1e-12);
        EXPECT_EQ(report.shown(cell.row), QString::fromUtf8(cell.shown));
        EXPECT_EQ(report.unit(cell.row), QString::fromUtf8(cell.unit));
    }
}

} // namespace

// Worked figures: 2 × 10 ft × tan 12° = 4.2511 ft wide; 4.2511 × 12 / 320 = 0.15942 in per pixel;
// 12 in / 0.15942 = 75.3, truncated to 75; and 75 / 320 = 23.4375 percent. Vertically, 2 × 10 ×
// tan 9° = 3.1677 ft, 0.15838 in per pixel, 75.8 truncated to 75, and 75 / 240 = 31.25 percent.
TEST(LensCalculation, TenFeetWithAOneFootTargetFillsEveryCell)
{
    const Filled report(firstWorkedExample());
    EXPECT_EQ(report.sheet.text(lensRow, labelColumn), "Standard Lens 24 x 18");
    expectCells(report, {
                            {fovHorizontalRow, 24, "24.00", "Degrees"},
                            {fovVerticalRow, 18, "18.00", "Degrees"},
                            {distanceRow, 10, "10.00", "Feet"},
                            {fieldWidthRow, 4.2511315, "4.25", "Feet"},
                            {fieldHeightRow, 3.1676888, "3.17", "Feet"},
                            {ifovHorizontalRow, 0.15941744, "0.1594", "Inches/Pixel"},
                            {ifovVerticalRow, 0.15838444, "0.1584", "Inches/Pixel"},
                            {mfovHorizontalRow, 3 * 0.15941744, "0.4783", "Inches/Pixel"},
                            {mfovVerticalRow, 3 * 0.15838444, "0.4752", "Inches/Pixel"},
                            {detectorWidthRow, 320, "320.00", "Pixels"},
                            {detectorHeightRow, 240, "240.00", "Pixels"},
                            {targetWidthRow, 1, "1.00", "Feet"},
                            {targetHeightRow, 1, "1.00", "Feet"},
                            {pixelsHorizontalRow, 75, "75.00", "Pixels"},
                            {percentHorizontalRow, 23.4375, "23.44", "Percent of Full Screen"},
                            {pixelsVerticalRow, 75, "75.00", "Pixels"},
                            {percentVerticalRow, 31.25, "31.25", "Percent of Full Screen"},
                        });
}

// With metric units the field stays in meters and the pixel size goes to millimeters: 2 × 3 × tan
// 12° = 1.2753 m, and 1275.3 mm / 320 = 3.9854 mm per pixel. The target gives 100 / 3.9854 =
// 25.09, so 25 pixels, and 50 / 3.9596 = 12.6, so 12 pixels, which is 5 percent of 240.
TEST(LensCalculation, ThreeMetersWithAMillimeterTargetFillsEveryCell)
{
    LensCalculationInputs in = firstWorkedExample();
    in.distance = 3;
    in.distanceUnit = Meters;
    in.targetWidth = 100;
    in.targetHeight = 50;
    in.targetUnit = Millimeters;
    const Filled report(in);
    expectCells(report, {
                            {distanceRow, 3, "3.00", "Meters"},
                            {fieldWidthRow, 1.2753394, "1.28", "Meters"},
                            {fieldHeightRow, 0.95030665, "0.95", "Meters"},
                            {ifovHorizontalRow, 3.9854355, "3.9854", "Millimeters/Pixel"},
                            {ifovVerticalRow, 3.9596109, "3.9596", "Millimeters/Pixel"},
                            {mfovHorizontalRow, 3 * 3.9854355, "11.9563", "Millimeters/Pixel"},
                            {mfovVerticalRow, 3 * 3.9596109, "11.8788", "Millimeters/Pixel"},
                            {targetWidthRow, 100, "100.00", "Millimeters"},
                            {targetHeightRow, 50, "50.00", "Millimeters"},
                            {pixelsHorizontalRow, 25, "25.00", "Pixels"},
                            {percentHorizontalRow, 7.8125, "7.81", "Percent of Full Screen"},
                            {pixelsVerticalRow, 12, "12.00", "Pixels"},
                            {percentVerticalRow, 5, "5.00", "Percent of Full Screen"},
                        });
}

// The IFOV rows stay in inches or millimetres per pixel; only the pixel count moves into
// the target's unit.
TEST(LensCalculation, TargetUnitChangesOnlyThePixelCount)
{
    // One pairing of distance unit and target unit, with the pixel size unit and horizontal pixel
    // count it should give.
    struct Case
    {
        int distanceUnit;
        double distance;
        int targetUnit;
        double targetWidth;
        const char *pixelSizeUnit;
        double ifovHorizontal;
        int pixels;
    };
    // The pixel size unit follows the distance unit alone: feet and inches give Inches/Pixel, and
    // meters and millimeters give Millimeters/Pixel. Each target width is the same physical size
    // expressed in the target unit.
    const Case cases[] = {
        // 10 ft: 0.15941744 in/pixel = 0.0040491 m/pixel; 0.3048 m (one foot) covers 75 pixels.
        {Feet, 10, Meters, 0.3048, "Inches/Pixel", 0.15941744, 75},
        // 3 m: 3.9854355 mm/pixel and a 100 mm target, no conversion between them.
        {Meters, 3, Millimeters, 100, "Millimeters/Pixel", 3.9854355, 25},
        // 120 in are 10 ft: the same pixel size, counted against 12 in.
        {Inches, 120, Inches, 12, "Inches/Pixel", 0.15941744, 75},
        // 3000 mm: the same pixel size as 3 m, counted against 10 cm given in inches.
        {Millimeters, 3000, Inches, 100 / 25.4, "Millimeters/Pixel", 3.9854355, 25},
        {Feet, 10, Inches, 12, "Inches/Pixel", 0.15941744, 75},
        {Meters, 3, Feet, 100 / 304.8, "Millimeters/Pixel", 3.9854355, 25},
        {Feet, 10, Millimeters, 304.8, "Inches/Pixel", 0.15941744, 75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "distance unit " << c.distanceUnit << ", target unit " << c.targetUnit);
        LensCalculationInputs in = firstWorkedExample();
        in.distanceUnit = c.distanceUnit;
        in.distance = c.distance;
        in.targetUnit = c.targetUnit;
        in.targetWidth = c.targetWidth;
        const Filled report(in);
        EXPECT_EQ(report.unit(ifovHorizontalRow), c.pixelSizeUnit);
        EXPECT_NEAR(report.value(ifovHorizontalRow), c.ifovHorizontal, 1e-6);
        // Exact comparison, because the pixel count is a truncated whole number.
        EXPECT_EQ(report.value(pixelsHorizontalRow), c.pixels);
        // The target unit cell shows the English name indexed by the unit constant.
        EXPECT_EQ(report.unit(targetWidthRow), englishUnits[c.targetUnit]);
    }
}

// The target width in feet goes straight into the pixel count and percent. 5 ft = 60 in, and 60 /
// 0.15942 = 376.4, so 376 pixels and 117.5 percent; -1 ft gives -75.3, which becomes -75.
TEST(LensCalculation, TargetSizeDecidesPixelsAndPercentWithoutClamp)
{
    struct Case
    {
        double targetWidth;
        double pixels;
        double percent;
        const char *shownTarget;
    };
    const Case cases[] = {
        {0, 0, 0, "0.00"},
        {-1, -75, -23.4375, "-1.00"}, // truncated toward zero
        {5, 376, 117.5, "5.00"},      // wider than the field of view: above 100 percent
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.targetWidth);
        LensCalculationInputs in = firstWorkedExample();
        in.targetWidth = c.targetWidth;
        const Filled report(in);
        EXPECT_EQ(report.value(pixelsHorizontalRow), c.pixels);
        EXPECT_DOUBLE_EQ(report.value(percentHorizontalRow), c.percent);
        EXPECT_EQ(report.shown(targetWidthRow), c.shownTarget);
    }
}

// Steps that would divide by zero or overflow leave their value 0, and later steps go on
// with that 0.
TEST(LensCalculation, FailingStepsGiveZeroInsteadOfUndefinedResults)
{
    {
        SCOPED_TRACE("no detector width");
        LensCalculationInputs in = firstWorkedExample();
        // A zero detector width would divide the horizontal field into zero pixels; that row chain
        // reads 0 while the vertical rows are still computed.
        in.detectorWidth = 0;
        const Filled report(in);
        EXPECT_EQ(report.value(ifovHorizontalRow), 0);
        EXPECT_EQ(report.value(mfovHorizontalRow), 0);
        EXPECT_EQ(report.value(pixelsHorizontalRow), 0);
        EXPECT_EQ(report.value(percentHorizontalRow), 0);
        EXPECT_EQ(report.value(pixelsVerticalRow), 75); // the other direction is unharmed
    }
    {
        SCOPED_TRACE("field of view beyond the float range");
        LensCalculationInputs in = firstWorkedExample();
        // A field of view that does not fit a float leaves even its own cell 0, and the field
        // width and pixel count built on it follow.
        in.horizontalFov = 1e300;
        const Filled report(in);
        EXPECT_EQ(report.value(fovHorizontalRow), 0);
        EXPECT_EQ(report.value(fieldWidthRow), 0);
        EXPECT_EQ(report.value(pixelsHorizontalRow), 0);
    }
    {
        SCOPED_TRACE("field size beyond the float range");
        LensCalculationInputs in = firstWorkedExample();
        // The distance cell keeps 1e300, but the field width derived from it overflows the float
        // range. That zero carries on to the pixel size and the percent.
        in.distance = 1e300;
        const Filled report(in);
        EXPECT_EQ(report.value(distanceRow), 1e300);
        EXPECT_EQ(report.value(fieldWidthRow), 0);
        EXPECT_EQ(report.value(ifovHorizontalRow), 0);
        EXPECT_EQ(report.value(percentVerticalRow), 0);
    }
    {
        SCOPED_TRACE("pixel count beyond 32 bits");
        LensCalculationInputs in = firstWorkedExample();
        // 1e12 ft divided by about 0.16 in per pixel is far past a 32-bit count, and this holds
        // for both signs; the percent built on that count is 0 as well.
        in.targetWidth = 1e12;
        in.targetHeight = -1e12;
        const Filled report(in);
        EXPECT_EQ(report.value(pixelsHorizontalRow), 0);
        EXPECT_EQ(report.value(percentHorizontalRow), 0);
        EXPECT_EQ(report.value(pixelsVerticalRow), 0);
    }
    {
        SCOPED_TRACE("tiny pixel size");
        LensCalculationInputs in = firstWorkedExample();
        // Here the field width underflows to 0, so the pixel size is 0, and the pixel count that
        // would divide by it is left 0.
        in.distance = 1e-40; // the field width underflows to 0
        const Filled report(in);
        EXPECT_EQ(report.value(pixelsHorizontalRow), 0);
    }
}

// The lens name is written into the lens label as given. Unit texts are taken from the list by
// unit index (Inches, Feet, Millimeters, Meters), so Feet shows "Fuss".
TEST(LensCalculation, WritesTheChosenEntryNameAndTheListTextsAsGiven)
{
    LensCalculationInputs in = firstWorkedExample();
    in.lensName = "Other - Lens Type";
    in.unitTexts = QStringList{"Inches", "Fuss", "Millimeter", "Meter"};
    const Filled feet(in);
    EXPECT_EQ(feet.sheet.text(lensRow, labelColumn), "Other - Lens Type");
    EXPECT_EQ(feet.unit(distanceRow), "Fuss");
    EXPECT_EQ(feet.unit(ifovHorizontalRow), "Inches/Pixel");

    in.distanceUnit = Meters;
    const Filled meters(in);
    EXPECT_EQ(meters.unit(distanceRow), "Meter");
    // The pixel size unit is the list's millimeter (or inch) entry followed by "/Pixel", so a
    // changed list text shows up there too.
    EXPECT_EQ(meters.unit(mfovVerticalRow), "Millimeter/Pixel");
}

TEST(ReportLayout, TemplateHoldsLabelsFormatsAndPrintSettings)
{
    ReportSheet sheet;
    applyTemplate(sheet);
    EXPECT_EQ(sheet.text(lensRow, labelColumn), "Lens");
    EXPECT_TRUE(sheet.isBold(lensRow, labelColumn));
    EXPECT_EQ(sheet.text(percentVerticalRow, labelColumn), "Percent of Pixels Target Vertical");
    EXPECT_EQ(sheet.text(percentVerticalRow, unitColumn), "Percent of Full Screen");
    // The distance unit cell stays empty until the calculation writes the chosen unit.
    EXPECT_TRUE(sheet.text(distanceRow, unitColumn).isEmpty());
    EXPECT_EQ(sheet.numberFormat(ifovVerticalRow, valueColumn), "0.0000");
    EXPECT_EQ(sheet.numberFormat(mfovHorizontalRow, valueColumn), "0.0000");
    EXPECT_EQ(sheet.numberFormat(detectorWidthRow, valueColumn), "0.00");
    // Column widths are indexed by column number; column 2 here.
    EXPECT_EQ(sheet.columnWidth(2), 42.7);
    EXPECT_FALSE(sheet.showGridLines());
    EXPECT_FALSE(sheet.showHeadings());
    EXPECT_TRUE(sheet.printSettings().centerHorizontally);
    EXPECT_EQ(sheet.printSettings().marginsInches, QMarginsF(0.75, 1, 0.75, 1));

    int labels = 0;
    // The callback receives each label's id and text, and its return value is written in place of
    // the label. That lets ids be read back from the cells: the field width label has id 143 and
    // the horizontal percent unit 157.
    writeLabels(sheet, [&](int id, const QString &) {
        ++labels;
        return QString::number(id + 1000);
    });
    EXPECT_EQ(labels, 26);
    EXPECT_EQ(sheet.text(fieldWidthRow, labelColumn), "1143");
    EXPECT_EQ(sheet.text(percentHorizontalRow, unitColumn), "1157");
}
