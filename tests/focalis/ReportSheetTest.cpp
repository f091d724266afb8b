/*
 * Unit tests of ReportSheet's cells (text or number, rows and columns counted from 1, bounds), of
 * its number formatting and decimal separator, of A1 notation in CellRange and of the range the
 * sheet prints. No application object is needed.
 */
#include "platform/ReportSheet.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ReportSheet, HoldsTextsAndNumbersPerCell)
{
    ReportSheet sheet;
    sheet.setText(2, 2, "Lens");
    sheet.setNumber(4, 3, 24.5);
    EXPECT_EQ(sheet.text(2, 2), "Lens");
    // A text cell reads as the number 0 and reports no number.
    EXPECT_EQ(sheet.number(2, 2), 0.0);
    EXPECT_FALSE(sheet.hasNumber(2, 2));
    EXPECT_EQ(sheet.number(4, 3), 24.5);
    EXPECT_TRUE(sheet.hasNumber(4, 3));
    EXPECT_TRUE(sheet.isEmpty(5, 3));

    // Text written over a number replaces it.
    sheet.setText(4, 3, "now text");
    EXPECT_FALSE(sheet.hasNumber(4, 3));
    sheet.clearCell(4, 3);
    EXPECT_TRUE(sheet.isEmpty(4, 3));
}

TEST(ReportSheet, IgnoresCellsOutsideTheSheet)
{
    ReportSheet sheet;
    QSignalSpy changes(&sheet, &ReportSheet::cellChanged);
    // Rows or columns of 0, negative ones and ones just past maxRows or maxColumns are dropped
    // silently. Reads there give 0 and empty text, and no cellChanged is sent.
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {-3, 2}, {ReportSheet::maxRows + 1, 1}, {1, ReportSheet::maxColumns + 1}}) {
        sheet.setNumber(row, column, 1);
        sheet.setText(row, column, "x");
        EXPECT_EQ(sheet.number(row, column), 0.0);
        EXPECT_TRUE(sheet.text(row, column).isEmpty());
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(sheet.usedRange().has_value());
}

TEST(ReportSheet, ShowsNumbersInTheirFormatWithHalvesAwayFromZero)
{
    struct Case
    {
        double value;
        const char *format;
        const char *shown;
    };
    // Halves round away from zero: 0.125 gives 0.13 and −2.5 gives −3. The double nearest 1.005
    // lies just below it, yet 1.01 is expected. Values that round to zero show no minus sign.
    // "General" shows up to ten decimals, and an empty format shows a whole number.
    const Case cases[] = {
        {75, "0.00", "75.00"},
        {320, "0.00", "320.00"},
        {23.4375, "0.00", "23.44"},
        {0.15941744, "0.0000", "0.1594"},
        {0.47825232, "0.0000", "0.4783"},
        {4.2511315, "0.00", "4.25"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {1.005, "0.00", "1.01"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {9.995, "0.00", "10.00"},
        {99.96, "0.0", "100.0"},
        {0.004, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"},
        {0.006, "0.00", "0.01"},
        {0.00004, "0.0000", "0.0000"},
        {0.00005, "0.0000", "0.0001"},
        {0, "0.00", "0.00"},
        {1234567.891, "0.00", "1234567.89"},
        {1e20, "0.00", "100000000000000000000.00"},
        {31.25, "General", "31.25"},
        {1.0 / 3.0, "General", "0.3333333333"},
        {-75, "", "-75"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " as " << c.format);
        EXPECT_EQ(ReportSheet::formatNumber(c.value, c.format, '.'), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(ReportSheet::formatNumber(23.4375, "0.00", ','), "23,44");
    // Infinity shows as "#NUM!" and not as digits.
    EXPECT_EQ(ReportSheet::formatNumber(std::numeric_limits<double>::infinity(), "0.00", '.'), "#NUM!");
}

TEST(ReportSheet, CellFormatAndDecimalSeparatorDecideTheShownText)
{
    ReportSheet sheet;
    // The format is set before the number and stays with the cell. Row 14 has none, so it reads as
    // "General".
    sheet.setNumberFormat(13, 3, "0.0000");
    sheet.setNumber(13, 3, 3.9854355);
    sheet.setNumber(14, 3, 3.9854355);
    EXPECT_EQ(sheet.shownText(13, 3), "3.9854");
    EXPECT_EQ(sheet.shownText(14, 3), "3.9854355");
    EXPECT_EQ(sheet.numberFormat(14, 3), "General");
    // The separator changes only the shown text; the stored number keeps all its digits.
    sheet.setDecimalSeparator(',');
    EXPECT_EQ(sheet.shownText(13, 3), "3,9854");
    EXPECT_EQ(sheet.number(13, 3), 3.9854355);
}

TEST(CellRange, ReadsA1Notation)
{
    // CellRange holds first row, first column, last row, last column. Reversed corners and lower
    // case give the same range.
    EXPECT_EQ(CellRange::fromA1("A1:E30"), (CellRange{1, 1, 30, 5}));
    EXPECT_EQ(CellRange::fromA1("$B$2"), (CellRange{2, 2, 2, 2}));
    EXPECT_EQ(CellRange::fromA1("e30:a1"), (CellRange{1, 1, 30, 5}));
    EXPECT_EQ(CellRange::fromA1("AA10:IV12"), (CellRange{10, 27, 12, 256}));
    // "IW" is one column past IV (256), so it is refused, as are a row of 0 and a row that is too
    // large.
    for (const char *bad : {"", "A0", "1A", "A1:", "A1:B2:C3", "IW1", "A1-E30", "A99999999"})
        EXPECT_FALSE(CellRange::fromA1(bad).has_value()) << bad;
    EXPECT_EQ((CellRange{1, 1, 30, 5}).toA1(), "A1:E30");
    EXPECT_EQ(CellRange::columnName(27), "AA");
}

TEST(ReportSheet, PrintsItsPrintAreaOrElseItsUsedRange)
{
    ReportSheet sheet;
    EXPECT_FALSE(sheet.rangeToPrint().has_value());
    sheet.setText(3, 2, "x");
    sheet.setBold(6, 4, true);
    // The used range always starts at A1 and reaches the furthest touched cell, including one that
    // is only bold. Text at (3, 2) and bold at (6, 4) give {1, 1, 6, 4}.
    EXPECT_EQ(sheet.rangeToPrint(), (CellRange{1, 1, 6, 4}));
    // A print area that does not parse is refused and leaves the sheet printing its used range.
    EXPECT_FALSE(sheet.setPrintArea("nonsense"));
    EXPECT_TRUE(sheet.setPrintArea("A1:E30"));
    EXPECT_EQ(sheet.rangeToPrint(), (CellRange{1, 1, 30, 5}));
}
