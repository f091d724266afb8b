/*
 * Tests that ReportPrinter writes a ReportSheet to a PDF, and that ReportSheetView shows a sheet
 * through its item model and its accessibility interface. Each test first calls testApplication(),
 * since widgets, fonts and printing need an application object. Most tests then fill a sheet,
 * often with the worked lens example, print it into a QTemporaryDir and read the text back with
 * pdftotext. Checks on the PDF's text are skipped or dropped when pdftotext is missing. Checks on
 * return values, on which files exist and on permissions always run.
 */
#include "platform/testing/PdfText.h"
#include "platform/testing/TestApplication.h"

#include "focalis/LensCalculation.h"
#include "focalis/ReportLayout.h"
#include "platform/ReportSheet.h"
#include "platform/widgets/ReportPrinter.h"
#include "platform/widgets/ReportSheetView.h"

#include "WorkedExample.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The text of a PDF as poppler reads it, or nothing when pdftotext is not there.
std::optional<QString> pdfText(const QString &path)
{
    // "-layout" keeps the page's columns in place, so a label, its value and its unit come out on
    // one text line, as the regular expression in the first test needs.
    return PdfText::text(path, {"-layout"});
}

void fillWorkedExample(ReportSheet &sheet)
{
    // The template comes first and the calculation second, so the calculated values land on the
    // laid-out sheet. The print area is set last, so anything outside it stays off the page.
    ReportLayout::applyTemplate(sheet);
    CalculateLensReport(WorkedExample::firstWorkedExample(), sheet);
    sheet.setPrintArea(ReportLayout::printArea);
}

} // namespace

TEST(ReportPrinter, PdfHoldsTheSheetsValuesAndLabels)
{
    testApplication();
    QTemporaryDir dir;
    ReportSheet sheet;
    fillWorkedExample(sheet);
    // This cell lies outside the print area set by fillWorkedExample, so the PDF must leave it
    // out.
    sheet.setText(40, 2, "outside the print area");

    const QString path = dir.filePath("report.pdf");
    // ASSERT, since every later check reads this file.
    ASSERT_TRUE(ReportPrinter::printToPdf(sheet, path));
    const auto text = pdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // Values are looked for as shown text with their decimals, so a change to a cell's number
    // format breaks this list.
    for (const char *expected : {"Standard Lens 24 x 18", "Field of View Horizontal", "24.00", "18.00", "10.00", "4.25",
                                 "3.17", "0.1594", "0.1584", "0.4783", "0.4752", "320.00", "240.00", "75.00",
                                 "23.44", "31.25", "Inches/Pixel", "Percent of Full Screen"})
        EXPECT_TRUE(text->contains(expected)) << expected << " missing from:\n" << text->toStdString();
    EXPECT_FALSE(text->contains("outside the print area"));
    // One line of the report reads label, value and unit side by side.
    EXPECT_TRUE(text->contains(QRegularExpression("Number of Pixels Target Horizontal\\s+75\\.00\\s+Pixels")));
    // QDir::Hidden also lists dot-named files, so a temporary file from writing would show up
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"}); // no partial file left behind
}

TEST(ReportPrinter, LabelsOnlySheetPrintsAndFailedWriteLeavesNoFile)
{
    testApplication();
    QTemporaryDir dir;
    ReportSheet sheet;
    ReportLayout::applyTemplate(sheet);
    sheet.setPrintArea(ReportLayout::printArea);
    const QString path = dir.filePath("labels.pdf");
    ASSERT_TRUE(ReportPrinter::printToPdf(sheet, path));
    if (const auto text = pdfText(path)) {
        EXPECT_TRUE(text->contains("Detector Horizontal"));
        // A sheet with labels only holds no numbers, so no formatted zero may be printed for its
        // empty value cells.
        EXPECT_FALSE(text->contains("0.00"));
    }

    // Writing into a folder that does not exist must fail and must not create the file. An empty
    // path must fail too.
    EXPECT_FALSE(ReportPrinter::printToPdf(sheet, dir.filePath("missing-folder/report.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing-folder/report.pdf")));
    EXPECT_FALSE(ReportPrinter::printToPdf(sheet, QString()));
}

TEST(ReportPrinter, PdfTakesTheUsualPermissionsOrThoseOfTheFileItReplaces)
{
    testApplication();
    QTemporaryDir dir;
    ReportSheet sheet;
    sheet.setText(1, 1, "permissions");
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    const QString fresh = dir.filePath("fresh.pdf");
    ASSERT_TRUE(ReportPrinter::printToPdf(sheet, fresh));
    struct stat facts {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &facts), 0);
    // A new file gets 0666 less the umask; with umask 022 that is 0644.
    EXPECT_EQ(facts.st_mode & 0777, 0666 & ~mask);

    const QString shared = dir.filePath("shared.pdf");
    QFile old(shared);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // A mode unlike the usual default shows that the replaced file's permissions carry over.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    ASSERT_TRUE(ReportPrinter::printToPdf(sheet, shared));
    ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0640u);
    // The old file was empty, so a non-zero size shows it was really replaced.
    EXPECT_GT(facts.st_size, 0);
}

TEST(ReportPrinter, LongSheetGoesOntoSeveralPages)
{
    testApplication();
    QTemporaryDir dir;
    ReportSheet sheet;
    // No print area is set, so the 150 used rows decide what is printed.
    for (int row = 1; row <= 150; ++row)
        sheet.setText(row, 1, QString("row %1").arg(row));
    const QString path = dir.filePath("long.pdf");
    ASSERT_TRUE(ReportPrinter::printToPdf(sheet, path));
    if (const auto text = pdfText(path)) {
        // Two or more form feeds means at least two pages.
        EXPECT_GE(text->count(QChar('\f')), 2); // pdftotext ends each page with a form feed
        EXPECT_TRUE(text->contains("row 150"));
    }
}

TEST(ReportSheetView, ShowsTheSheetThroughItsModel)
{
    testApplication();
    ReportSheetView view;
    ReportSheet &sheet = *view.sheet();
    fillWorkedExample(sheet);
    QAbstractItemModel *model = view.model();
    // After the worked example the model is 30 rows by 5 columns; it grows as the sheet grows (see
    // the last check).
    EXPECT_EQ(model->rowCount(), 30);
    EXPECT_EQ(model->columnCount(), 5);
    // Model indices count from 0 and sheet cells from 1, hence the "- 1".
    EXPECT_EQ(model->index(25 - 1, 3 - 1).data().toString(), "75.00");
    EXPECT_EQ(model->index(2 - 1, 2 - 1).data().toString(), "Standard Lens 24 x 18");
    EXPECT_TRUE(model->index(2 - 1, 2 - 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(view.showGrid());
    EXPECT_GT(view.columnWidth(1), 4 * view.columnWidth(0));

    // The changed value shows in the model at once, with no call on the view.
    sheet.setNumber(25, 3, 76);
    EXPECT_EQ(model->index(25 - 1, 3 - 1).data().toString(), "76.00");
    sheet.setText(35, 2, "below");
    // Writing row 35 makes the model grow to 35 rows.
    EXPECT_EQ(model->rowCount(), 35);
}

// A screen reader finds each cell at the place among the table's children that the view's
// own events name it by (headings and their corner first), also after the sheet has grown;
// a blank cell offers no action.
TEST(ReportSheetView, ScreenReadersFindEachCellWhereTheViewNamesItAsTheSheetGrows)
{
    testApplication();
    ReportSheetView view;
    ReportSheet &sheet = *view.sheet();
    sheet.setText(1, 1, "Lens");
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), "Lens");

    sheet.setText(3, 4, "Degrees");
    struct Case { int row; int column; const char *text; bool acts; };
    // Cell (1, 2) is blank, so it has an empty name and no action interface.
    for (const Case &c : {Case{0, 0, "Lens", true}, Case{2, 3, "Degrees", true}, Case{1, 2, "", false}}) {
        // The column count is read again on each pass, because the sheet grew after the first
        // check.
        const int columns = table->tableInterface()->columnCount();
        // The corner and the column headings come first, and each row starts with its heading.
        // With 4 columns, cell (2, 3) would be child 3 × 5 + 3 + 1 = 19.
        QAccessibleInterface *cell = table->child((c.row + 1) * (columns + 1) + c.column + 1);
        ASSERT_NE(cell, nullptr) << c.text;
        EXPECT_EQ(cell, table->tableInterface()->cellAt(c.row, c.column)) << c.text;
        EXPECT_EQ(cell->text(QAccessible::Name), c.text);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), c.row) << c.text;
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c.column) << c.text;
        EXPECT_EQ(cell->actionInterface() != nullptr, c.acts) << c.text;
    }
}
