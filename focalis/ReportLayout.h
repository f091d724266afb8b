#pragma once

#include <QString>

#include <functional>

class ReportSheet;

// Where the lens report keeps its labels, values and units, and the sheet's template:
// labels in column B, values in column C, units in column D, columns A and E and row 1
// as margins.
namespace ReportLayout {

inline constexpr int labelColumn = 2;
inline constexpr int valueColumn = 3;
inline constexpr int unitColumn = 4;

inline constexpr int lensRow = 2;
inline constexpr int fovHorizontalRow = 4;
inline constexpr int fovVerticalRow = 6;
inline constexpr int distanceRow = 8;
inline constexpr int fieldWidthRow = 10;
inline constexpr int fieldHeightRow = 11;
inline constexpr int ifovHorizontalRow = 13;
inline constexpr int ifovVerticalRow = 14;
inline constexpr int mfovHorizontalRow = 16;
inline constexpr int mfovVerticalRow = 17;
inline constexpr int detectorWidthRow = 19;
inline constexpr int detectorHeightRow = 20;
inline constexpr int targetWidthRow = 22;
inline constexpr int targetHeightRow = 23;
inline constexpr int pixelsHorizontalRow = 25;
inline constexpr int percentHorizontalRow = 26;
inline constexpr int pixelsVerticalRow = 28;
inline constexpr int percentVerticalRow = 29;

inline constexpr char printArea[] = "A1:E30";

// A string-table look-up: the text of an id in the interface language, or the English default.
using TextLookup = std::function<QString(int id, const QString &english)>;

// Formats, column widths, font, print settings and the English labels of a fresh sheet.
void applyTemplate(ReportSheet &sheet);
// The labels of column B and the fixed units of column D, in the interface language.
void writeLabels(ReportSheet &sheet, const TextLookup &text);

} // namespace ReportLayout
