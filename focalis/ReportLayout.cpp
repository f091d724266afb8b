/*
 * Builds the lens report's sheet template and writes its label and unit texts. Two constant tables
 * pair each report row with a string-table id and an English default. applyTemplate sets the font,
 * column widths, number formats and print settings. It then writes the labels through writeLabels
 * with a look-up that hands back the English text unchanged. A fresh sheet therefore reads in
 * English until writeLabels runs again with a language look-up.
 */
#include "focalis/ReportLayout.h"

#include "platform/ReportSheet.h"
#include "platform/SuiteFonts.h"

namespace ReportLayout {

namespace {

// One fixed text of the report: the sheet row it goes in, its string-table id and the English
// default passed to the look-up.
struct Label
{
    int row;
    int id;
    const char *english;
};

// Ids 143 and 144 appear twice, once for the angle rows and once for the field width and height
// rows, so both pairs always show the same text.
constexpr Label columnBLabels[] = {
    {lensRow, 129, "Lens"},
    {fovHorizontalRow, 143, "Field of View Horizontal"},
    {fovVerticalRow, 144, "Field of View Vertical"},
    {distanceRow, 108, "Distance to Target"},
    {fieldWidthRow, 143, "Field of View Horizontal"},
    {fieldHeightRow, 144, "Field of View Vertical"},
    {ifovHorizontalRow, 145, "IFOV (Pixel Size) Horizontal"},
    {ifovVerticalRow, 146, "IFOV (Pixel Size) Vertical"},
    {mfovHorizontalRow, 147, "MFOV (Measurable) Horizontal"},
    {mfovVerticalRow, 148, "MFOV (Measurable) Vertical"},
    {detectorWidthRow, 149, "Detector Horizontal"},
    {detectorHeightRow, 150, "Detector Vertical"},
    {targetWidthRow, 162, "Width of Target"},
    {targetHeightRow, 163, "Height of Target"},
    {pixelsHorizontalRow, 151, "Number of Pixels Target Horizontal"},
    {percentHorizontalRow, 152, "Percent of Pixels Target Horizontal"},
    {pixelsVerticalRow, 153, "Number of Pixels Target Vertical"},
    {percentVerticalRow, 154, "Percent of Pixels Target Vertical"},
};

// Only rows with a fixed unit are listed; the distance, field size, pixel size and target size
// rows get no unit text here.
constexpr Label columnDUnits[] = {
    {fovHorizontalRow, 155, "Degrees"},
    {fovVerticalRow, 155, "Degrees"},
    {detectorWidthRow, 156, "Pixels"},
    {detectorHeightRow, 156, "Pixels"},
    {pixelsHorizontalRow, 156, "Pixels"},
    {percentHorizontalRow, 157, "Percent of Full Screen"},
    {pixelsVerticalRow, 156, "Pixels"},
    {percentVerticalRow, 157, "Percent of Full Screen"},
};

// Every row that gets a number format in the value column; the lens row is not among them.
constexpr int valueRows[] = {
    fovHorizontalRow,    fovVerticalRow,     distanceRow,          fieldWidthRow,       fieldHeightRow,
    ifovHorizontalRow,   ifovVerticalRow,    mfovHorizontalRow,    mfovVerticalRow,     detectorWidthRow,
    detectorHeightRow,   targetWidthRow,     targetHeightRow,      pixelsHorizontalRow, percentHorizontalRow,
    pixelsVerticalRow,   percentVerticalRow,
};

// The IFOV and MFOV rows are formatted to four decimals, every other value row to two.
bool isPixelSizeRow(int row)
{
    return row == ifovHorizontalRow || row == ifovVerticalRow || row == mfovHorizontalRow || row == mfovVerticalRow;
}

} // namespace

void applyTemplate(ReportSheet &sheet)
{
    sheet.setFont(SuiteFonts::arial(10));
    // Widths of columns A to E in order; the loop reads index column - 1 because sheet columns
    // count from 1.
    const double widths[] = {2.5, 42.7, 13, 30.7, 2.5};
    for (int column = 1; column <= 5; ++column)
        sheet.setColumnWidth(column, widths[column - 1]);
    for (int row : valueRows)
        sheet.setNumberFormat(row, valueColumn, isPixelSizeRow(row) ? QStringLiteral("0.0000") : QStringLiteral("0.00"));
    sheet.setBold(lensRow, labelColumn, true);
    sheet.setShowGridLines(false);
    sheet.setShowHeadings(false);

    SheetPrintSettings print;
    print.marginsInches = QMarginsF(0.75, 1.0, 0.75, 1.0);
    print.centerHorizontally = true;
    print.printGridLines = false;
    sheet.setPrintSettings(print);

    writeLabels(sheet, [](int, const QString &english) { return english; });
}

void writeLabels(ReportSheet &sheet, const TextLookup &text)
{
    for (const Label &label : columnBLabels)
        sheet.setText(label.row, labelColumn, text(label.id, QString::fromUtf8(label.english)));
    for (const Label &unit : columnDUnits)
        sheet.setText(unit.row, unitColumn, text(unit.id, QString::fromUtf8(unit.english)));
}

} // namespace ReportLayout
