/*
 * Tests the Focalis lens calculator window and its splash start, driving real widgets with QTest
 * keys and clicks and reading results back from the report sheet, the accessibility tree and
 * scripted dialogs. The fixture fills a FocalisState from an in-memory lens table and sets the
 * global language offset. It then builds one frmFocalis at a time with printers reported absent,
 * so printing takes the PDF save route unless a test says otherwise. FocalisStartTest builds the
 * splash window on a fresh state and runs its timer step directly. It catches the calculator the
 * splash opens through the calculatorShown signal.
 */
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "focalis/FocalisState.h"
#include "focalis/LensCalculation.h"
#include "focalis/LensTable.h"
#include "focalis/Main.h"
#include "focalis/ReportLayout.h"
#include "focalis/frmFocalis.h"
#include "platform/ReportSheet.h"
#include "platform/SettingsStore.h"
#include "platform/testing/FullDiskAtSync.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/KeyboardRules.h"
#include "platform/testing/PdfText.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "platform/widgets/ReportSheetView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace ReportLayout;

namespace {

// Header "3,1" gives three lenses with the second one (index 1) as default, as the start test's
// gLensCount 3 and gDefaultLens 1 confirm. The third lens has 0 as its first angle and empty focus
// texts, the case of a file lens that cannot be calculated. Each line ends in CRLF; the header
// "3,1\r\n" is exactly five bytes, which tests strip with mid(5).
const QByteArray threeLensesDefaultSecond = "3,1\r\n"
                                            "\"Standard 24 x 18\",24,18,320,240,\"2 ft to infinity\",\"0.6 m to infinity\"\r\n"
                                            "\"Wide 45 x 34\",45,34,320,240,\"1 ft to infinity\",\"0.3 m to infinity\"\r\n"
                                            "\"Unfinished\",0,9,160,120,\"\",\"\"\r\n";

// Each test gets a window on the three-lens table in English with en_US number formats.
class FocalisWindowTest : public testing::Test
{
protected:
    // The order matters: the application exists before any widget is built, and the string table
    // is chosen before an offset is set on it. gDefaultLens is reset before readTable because
    // parse receives the current default as an input.
    FocalisWindowTest()
    {
        testApplication();
        ProgramLanguage::Use(focalisStringTable());
        useLanguage(0);
        state.gDefaultLens = -1;
        readTable(threeLensesDefaultSecond);
    }
    // Puts the global language offset back to English so a German or Spanish test does not leave
    // its offset to whatever runs after it.
    ~FocalisWindowTest() override { ProgramLanguage::SetOffset(0); }

    // Keeps the state and ProgramLanguage in step: index 2 gives offset 2000. Tests call it before
    // openWindow, since the window is built from the state as it then stands.
    void useLanguage(qint16 index)
    {
        state.gLangIndex = index;
        state.gLangOffset = qint16(index * 1000);
        ProgramLanguage::SetOffset(state.gLangOffset);
    }

    // Replaces the lens list, count and default in the state with what parse returns; the previous
    // default is passed in and may come back unchanged or changed.
    void readTable(const QByteArray &bytes)
    {
        const LensTable table = LensTable::parse(bytes, state.gDefaultLens);
        state.gLensInfo = table.lenses;
        state.gLensCount = table.lensCount;
        state.gDefaultLens = table.defaultLens;
    }

    // Assigning to the unique_ptr deletes any window an earlier call made, so a reference from
    // that call is dead after a second call. With delete-on-close off, closing only hides the
    // window and the fixture stays its sole owner. Waiting for activation makes later focus checks
    // meaningful.
    frmFocalis &openWindow(bool shown = false)
    {
        window = std::make_unique<frmFocalis>(state);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->printersInstalled = [] { return false; };
        if (shown) {
            window->show();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return *window;
    }

    // The inputs of the first worked example on the first lens.
    void fillWorkedExample(frmFocalis &w)
    {
        w.Combo1->setCurrentIndex(0);
        w.txtDistTarget->setText("10");
        w.txtTargetWidth->setText("1");
        w.txtTargetHeight->setText("1");
    }

    QWidget *focused() const { return QApplication::focusWidget(); }

    TemporaryConfigHome configHome;
    ScopedRegionalSettings regional{QStringLiteral("en_US.UTF-8")};
    FocalisState state;
    // Members are built in declaration order and destroyed in reverse, so the window goes first
    // while the config home, regional settings and state it uses still exist.
    std::unique_ptr<frmFocalis> window;
};

} // namespace

// Four entries are the three file lenses plus Other; index 1 is the table's default. The size is
// integer division: 13860 / 15 = 924 by 7635 / 15 = 509.
TEST_F(FocalisWindowTest, OpensOnTheDefaultLensWithItsValuesLockedAndButtonsOff)
{
    frmFocalis &w = openWindow(true);
    EXPECT_EQ(w.Combo1->count(), 4);
    EXPECT_EQ(w.Combo1->currentIndex(), 1);
    EXPECT_EQ(w.Combo1->itemText(3), "Other - Lens Type");
    EXPECT_EQ(w.Text1->text(), "45.0");
    EXPECT_EQ(w.Text2->text(), "34.0");
    EXPECT_EQ(w.txtDetectorW->text(), "320");
    EXPECT_EQ(w.lblFocusUS->text(), "1 ft to infinity");
    EXPECT_EQ(w.lblFocusMetric->text(), "0.3 m to infinity");
    for (QLineEdit *box : {w.Text1, w.Text2, w.txtDetectorW, w.txtDetectorH})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    EXPECT_TRUE(w.txtDistTarget->text().isEmpty());
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_EQ(focused(), w.Command2);
    EXPECT_EQ(w.Combo2->currentText(), "Feet");
    EXPECT_EQ(w.Combo4->currentText(), "Feet");
    EXPECT_EQ(w.windowTitle(), "Lens Calculator");
    EXPECT_EQ(w.txtDistTarget->toolTip(), "Enter Distance to Target in Feet");
    EXPECT_EQ(w.txtTargetHeight->toolTip(), "Enter Target Vertical Size in Feet");
    EXPECT_EQ(w.size(), QSize(13860 / 15, 7635 / 15));
}

// -1 and 7 lie outside the three lenses, and 3 is Other's own index, not a file lens; each must
// land on Other with its angle box open for typing. The default is reset each round because parse
// takes it as input.
TEST_F(FocalisWindowTest, DefaultLensOutsideTheListSelectsTheOtherEntry)
{
    for (const QByteArray &head : {QByteArray("3,-1\r\n"), QByteArray("3,7\r\n"), QByteArray("3,3\r\n")}) {
        SCOPED_TRACE(head.toStdString());
        state.gDefaultLens = -1;
        readTable(head + threeLensesDefaultSecond.mid(5));
        frmFocalis &w = openWindow();
        EXPECT_EQ(w.Combo1->currentIndex(), 3);
        EXPECT_FALSE(w.Text1->isReadOnly());
    }
}

// Other empties the angle boxes and the focus range but keeps the detector size of the lens before
// it (320 by 240). Calculate stays off until both angles hold numbers, and the print button
// follows the same rule.
TEST_F(FocalisWindowTest, OtherEntryEmptiesAndUnlocksTheLensFields)
{
    frmFocalis &w = openWindow(true);
    w.txtDistTarget->setText("10");
    EXPECT_TRUE(w.Command1->isEnabled());

    w.Combo1->setCurrentIndex(3);
    EXPECT_TRUE(w.Text1->text().isEmpty());
    EXPECT_TRUE(w.Text2->text().isEmpty());
    EXPECT_EQ(w.txtDetectorW->text(), "320");
    EXPECT_EQ(w.txtDetectorH->text(), "240");
    EXPECT_EQ(w.lblFocusUS->text(), "Unknown");
    EXPECT_TRUE(w.lblFocusMetric->text().isEmpty());
    for (QLineEdit *box : {w.Text1, w.Text2, w.txtDetectorW, w.txtDetectorH})
        EXPECT_FALSE(box->isReadOnly());
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_EQ(focused(), w.Text1);

    QTest::keyClicks(w.Text1, "30");
    EXPECT_FALSE(w.Command1->isEnabled());
    QTest::keyClicks(w.Text2, "22.5");
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_TRUE(w.Command3->isEnabled());
}

// Lens 2 has a zero first angle, so its box stays empty and locked and Calculate can never switch
// on for it.
TEST_F(FocalisWindowTest, FileLensWithoutFieldOfViewKeepsCalculateOff)
{
    frmFocalis &w = openWindow();
    w.Combo1->setCurrentIndex(2);
    w.txtDistTarget->setText("10");
    EXPECT_TRUE(w.Text1->text().isEmpty());
    EXPECT_EQ(w.Text2->text(), "9.0");
    EXPECT_TRUE(w.Text1->isReadOnly());
    EXPECT_EQ(w.lblFocusUS->text(), "Unknown");
    EXPECT_FALSE(w.Command1->isEnabled());
}

// Each row sets all five inputs, so rows do not depend on one another. An angle is read up to the
// first non-number text ("25°" and "24 deg" pass). Zero, negative, empty and non-numeric values
// block both buttons, while a tiny positive distance does not.
TEST_F(FocalisWindowTest, EnablingRuleNeedsEveryListAndFivePositiveNumbers)
{
    frmFocalis &w = openWindow();
    w.Combo1->setCurrentIndex(3);
    struct Case
    {
        const char *text1;
        const char *text2;
        const char *detectorW;
        const char *detectorH;
        const char *distance;
        bool enabled;
    };
    const Case cases[] = {
        {"24", "18", "320", "240", "10", true},
        {"25°", "18", "320", "240", "10", true}, // cut at the degree sign
        {"24 deg", "18", "320", "240", "10", true},
        {"-5", "18", "320", "240", "10", false},
        {"abc", "18", "320", "240", "10", false},
        {"24", "0", "320", "240", "10", false},
        {"24", "18", "", "240", "10", false},
        {"24", "18", "320", "0", "10", false},
        {"24", "18", "320", "240", "", false},
        {"24", "18", "320", "240", "0.001", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text1 << " " << c.text2 << " " << c.detectorW << " " << c.detectorH
                                        << " " << c.distance);
        w.Text1->setText(QString::fromUtf8(c.text1));
        w.Text2->setText(c.text2);
        w.txtDetectorW->setText(c.detectorW);
        w.txtDetectorH->setText(c.detectorH);
        w.txtDistTarget->setText(c.distance);
        EXPECT_EQ(w.Command1->isEnabled(), c.enabled);
        EXPECT_EQ(w.Command3->isEnabled(), c.enabled);
    }

    // Target sizes are not tested; a unit list without a selection is.
    w.txtTargetWidth->clear();
    // The last row left all five numbers valid, so an empty target width alone keeps Calculate on;
    // only the unit list's lack of a selection turns it off and blanks the width's tooltip.
    EXPECT_TRUE(w.Command1->isEnabled());
    w.Combo4->setCurrentIndex(-1);
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_TRUE(w.txtTargetWidth->toolTip().isEmpty());
    w.Combo4->setCurrentIndex(2);
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_EQ(w.txtTargetWidth->toolTip(), "Enter Target Horizontal Size in Millimeters");
}

// Worked example at 10 ft on the 24 by 18 lens: width 2 × 10 × tan 12° = 4.25 ft. 4.25 / 320
// pixels = 0.01328 ft = 0.1594 in per pixel. A 1 ft target then covers 75 pixels, and 75 / 320 =
// 23.44 %.
TEST_F(FocalisWindowTest, ChoosingALensAndTypingADistanceFillsTheSheetOnF5)
{
    frmFocalis &w = openWindow(true);
    w.Combo1->setFocus();
    w.Combo1->setCurrentIndex(0);
    EXPECT_EQ(focused(), w.txtDistTarget);
    QTest::keyClicks(w.txtDistTarget, "10");
    w.txtTargetWidth->setText("1");
    w.txtTargetHeight->setText("1");
    ASSERT_TRUE(w.Command1->isEnabled());

    QTest::keyClick(w.txtDistTarget, Qt::Key_F5);
    const ReportSheet &sheet = w.sheet();
    EXPECT_EQ(sheet.text(lensRow, labelColumn), "Standard 24 x 18");
    EXPECT_EQ(sheet.shownText(fieldWidthRow, valueColumn), "4.25");
    EXPECT_EQ(sheet.text(distanceRow, unitColumn), "Feet");
    EXPECT_EQ(sheet.shownText(ifovHorizontalRow, valueColumn), "0.1594");
    EXPECT_EQ(sheet.number(pixelsHorizontalRow, valueColumn), 75);
    EXPECT_EQ(sheet.shownText(percentHorizontalRow, valueColumn), "23.44");
    // The sheet counts rows and columns from 1, the model from 0, hence the minus ones. Vertically
    // 3.168 ft / 240 gives 75.76 pixels, shown as 75, so the count is cut, not rounded.
    EXPECT_EQ(w.F1Book1->model()->index(pixelsVerticalRow - 1, valueColumn - 1).data().toString(), "75.00");
    // After a calculation focus goes back to the lens list.
    EXPECT_EQ(focused(), w.Combo1);

    // Clearing the distance switches both buttons off at once, and F5 then does nothing.
    w.txtDistTarget->clear();
    EXPECT_FALSE(w.Command1->isEnabled());
    w.txtTargetWidth->setText("5");
    QTest::keyClick(w.txtTargetWidth, Qt::Key_F5);
    // F5 with Calculate off leaves the old result: the count stays 75 although the width is now 5.
    EXPECT_EQ(sheet.number(pixelsHorizontalRow, valueColumn), 75);
}

// In metres: 2 × 3 × tan 12° = 1.2753 m, / 320 = 3.9854 mm per pixel; 100 mm / 3.9854 = 25.09, cut
// to 25, and 25 / 320 = 7.81 %. Vertically 50 mm / 3.9597 = 12.6 gives 12, which again shows
// cutting.
TEST_F(FocalisWindowTest, CalculateButtonUsesTheChosenUnits)
{
    frmFocalis &w = openWindow(true);
    fillWorkedExample(w);
    w.txtDistTarget->setText("3");
    w.Combo2->setCurrentIndex(Meters);
    w.txtTargetWidth->setText("100");
    w.txtTargetHeight->setText("50");
    w.Combo4->setCurrentIndex(Millimeters);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    const ReportSheet &sheet = w.sheet();
    EXPECT_EQ(sheet.shownText(ifovHorizontalRow, valueColumn), "3.9854");
    EXPECT_EQ(sheet.text(ifovHorizontalRow, unitColumn), "Millimeters/Pixel");
    EXPECT_EQ(sheet.number(pixelsHorizontalRow, valueColumn), 25);
    EXPECT_EQ(sheet.number(pixelsVerticalRow, valueColumn), 12);
    EXPECT_EQ(sheet.shownText(percentHorizontalRow, valueColumn), "7.81");
}

// Other is chosen so the angle and detector boxes are unlocked and take part in the chain. With
// Text1 still empty the inputs are incomplete, so Enter on the last list wraps to the lens list
// instead of Calculate.
TEST_F(FocalisWindowTest, EnterMovesAlongTheInputChain)
{
    frmFocalis &w = openWindow(true);
    w.Combo1->setCurrentIndex(3);
    const std::pair<QWidget *, QWidget *> chain[] = {
        {w.Combo1, w.Text1},
        {w.Text1, w.Text2},
        {w.Text2, w.txtDetectorW},
        {w.txtDetectorW, w.txtDetectorH},
        {w.txtDetectorH, w.txtDistTarget},
        {w.txtDistTarget, w.Combo2},
        {w.Combo2, w.txtTargetWidth},
        {w.txtTargetWidth, w.txtTargetHeight},
        {w.txtTargetHeight, w.Combo4},
        {w.Combo4, w.Combo1}, // inputs incomplete
    };
    for (const auto &[from, to] : chain) {
        SCOPED_TRACE(from->objectName().toStdString());
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(focused(), to);
    }

    // The key does not reach the text box.
    w.Text1->setText("12");
    w.Text1->setFocus();
    QTest::keyClick(w.Text1, Qt::Key_Enter);
    EXPECT_EQ(w.Text1->text(), "12");

    // A file lens goes on to the distance; complete inputs end the chain on Calculate.
    w.Combo1->setCurrentIndex(0);
    w.Combo1->setFocus();
    QTest::keyClick(w.Combo1, Qt::Key_Return);
    EXPECT_EQ(focused(), w.txtDistTarget);
    w.txtDistTarget->setText("10");
    w.Combo4->setFocus();
    QTest::keyClick(w.Combo4, Qt::Key_Return);
    EXPECT_EQ(focused(), w.Command1);
}

// Choosing a file lens while the list has focus moves focus straight to the distance, which the
// rest of the run depends on.
TEST_F(FocalisWindowTest, KeyboardAloneCalculatesTheWorkedExample)
{
    frmFocalis &w = openWindow(true);
    w.Combo1->setFocus();
    w.Combo1->setCurrentIndex(0);
    ASSERT_EQ(focused(), w.txtDistTarget);
    // An empty text only presses Return, which on a list keeps its choice and moves on.
    const auto typeAndEnter = [this](const char *text) {
        QTest::keyClicks(focused(), text);
        QTest::keyClick(focused(), Qt::Key_Return);
    };
    typeAndEnter("10"); // distance, on to the distance unit
    typeAndEnter(""); // the unit stays Feet, on to the target width
    typeAndEnter("1");
    typeAndEnter("1"); // target height, on to the target unit
    typeAndEnter(""); // Feet; the inputs are complete, so on to Calculate
    ASSERT_EQ(focused(), w.Command1);
    QTest::keyClick(focused(), Qt::Key_Return);

    const ReportSheet &sheet = w.sheet();
    EXPECT_EQ(sheet.shownText(fieldWidthRow, valueColumn), "4.25");
    EXPECT_EQ(sheet.shownText(fieldHeightRow, valueColumn), "3.17");
    EXPECT_EQ(sheet.shownText(ifovHorizontalRow, valueColumn), "0.1594");
    // The vertical MFOV 0.4752 is three times the vertical IFOV of about 0.1584 in per pixel
    // (3.168 ft × 12 / 240).
    EXPECT_EQ(sheet.shownText(mfovVerticalRow, valueColumn), "0.4752");
    EXPECT_EQ(sheet.number(pixelsHorizontalRow, valueColumn), 75);
    // 75 whole pixels of 240 give 31.25 %.
    EXPECT_EQ(sheet.shownText(percentVerticalRow, valueColumn), "31.25");
    EXPECT_EQ(focused(), w.Combo1);
}

// Starting from Calculate, the cycle visits the sheet exactly once and every input once, in the
// window's own order, and returns to the start.
TEST_F(FocalisWindowTest, TabRunsThroughTheSheetOnceAndOutOfIt)
{
    frmFocalis &w = openWindow(true);
    fillWorkedExample(w);
    ASSERT_TRUE(w.Command1->isEnabled());
    EXPECT_EQ(KeyboardRules::TabCycle(*w.Command1),
              (QStringList{"Command3", "Command2", "F1Book1", "Text2", "Text1", "Combo1", "txtDetectorH", "txtDetectorW",
                           "Combo4", "txtTargetHeight", "txtTargetWidth", "Combo2", "txtDistTarget"}));

    // With the inputs incomplete the buttons are skipped, and Shift+Tab leaves the sheet backwards.
    w.txtDistTarget->clear();
    w.F1Book1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.F1Book1, Qt::Key_Backtab);
    EXPECT_EQ(focused(), w.Command2);
    QTest::keyClick(focused(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), w.txtDistTarget);
}

// Once calculated, the last cell must lie fully inside the viewport, with neither scroll bar
// shown.
TEST_F(FocalisWindowTest, TheSheetIsShownWholeInItsPaneWithoutScrolling)
{
    frmFocalis &w = openWindow(true);
    fillWorkedExample(w);
    w.Command1_Click();
    QApplication::processEvents();
    const QAbstractItemModel &cells = *w.F1Book1->model();
    const QModelIndex lastCell = cells.index(cells.rowCount() - 1, cells.columnCount() - 1);
    EXPECT_TRUE(w.F1Book1->viewport()->rect().contains(w.F1Book1->visualRect(lastCell)));
    EXPECT_FALSE(w.F1Book1->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(w.F1Book1->verticalScrollBar()->isVisible());
}

// A screen reader finds the calculator as a window and stops only on the report's cells that
// say something: the blank cells between them are not there to be chosen, and offer no
// action. A filled cell's Toggle chooses it as a click does.
TEST_F(FocalisWindowTest, ScreenReadersStopOnlyOnTheFilledCellsOfTheReport)
{
    frmFocalis &w = openWindow(true);
    fillWorkedExample(w);
    w.Command1_Click();
    QApplication::processEvents();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&w)->role(), QAccessible::Window);
    QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(w.F1Book1)->tableInterface();
    ASSERT_NE(cells, nullptr);
    // Blank cells that offer actions are collected whether or not they take focus; among focusable
    // cells, blank ones are failures and filled ones must offer an action. Places are written as
    // on the sheet: column 0, row 0 becomes "A1".
    int named = 0;
    QStringList unnamed;
    QStringList blankWithActions;
    QModelIndex lastFilled;
    for (int row = 0; row < cells->rowCount(); ++row) {
        for (int column = 0; column < cells->columnCount(); ++column) {
            QAccessibleInterface *cell = cells->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            const QString place = CellRange::columnName(column + 1) + QString::number(row + 1);
            const bool blank = cell->text(QAccessible::Name).trimmed().isEmpty();
            const bool acts = cell->actionInterface() && !cell->actionInterface()->actionNames().isEmpty();
            if (blank && acts)
                blankWithActions << place;
            if (!cell->state().focusable)
                continue;
            if (blank) {
                unnamed << place;
            } else {
                ++named;
                lastFilled = w.F1Book1->model()->index(row, column);
                EXPECT_TRUE(acts) << place.toStdString();
            }
        }
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(blankWithActions.isEmpty()) << blankWithActions.join(QLatin1Char(' ')).toStdString();
    // More than 20 filled cells guarantees lastFilled was set before it is used.
    ASSERT_GT(named, 20); // the last filled cell is chosen below

    QAccessibleInterface *filled = cells->cellAt(lastFilled.row(), lastFilled.column());
    // Toggle on the last filled cell must make it the current index, select it, and make it the
    // table's focus child, as a click would.
    filled->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(w.F1Book1->currentIndex(), lastFilled);
    EXPECT_TRUE(filled->state().selected);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.F1Book1)->focusChild(), filled);
}

// The view's own focus and selection events name a cell by its place among the table's
// children, where Qt puts the headings and their corner before the cells.
TEST_F(FocalisWindowTest, TheReportsChildrenArePlacedAsTheViewNamesThem)
{
    frmFocalis &w = openWindow(true);
    fillWorkedExample(w);
    w.Command1_Click();
    QApplication::processEvents();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.F1Book1);
    const int columns = w.F1Book1->model()->columnCount();
    const int rows = w.F1Book1->model()->rowCount();
    // One heading row and one heading column plus their corner make rows + 1 by columns + 1
    // children. Child 0 is the corner, child 2 a column heading, and child columns + 1 the first
    // row heading.
    ASSERT_EQ(table->childCount(), (rows + 1) * (columns + 1));
    EXPECT_EQ(table->child(0)->role(), QAccessible::Pane);
    EXPECT_EQ(table->child(2)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->child(columns + 1)->role(), QAccessible::RowHeader);
    for (QAccessibleInterface *heading : {table->child(0), table->child(2), table->child(columns + 1)})
        EXPECT_TRUE(heading->state().invisible); // the report shows no headings
    const QModelIndex entry = w.F1Book1->model()->index(1, 1); // B2
    // For B2 (row 1, column 1) the child index is 2 × (columns + 1) + 2, skipping the heading row
    // and the row's heading; the cell must report its model row and column, not this offset.
    QAccessibleInterface *cell = table->child((entry.row() + 1) * (columns + 1) + entry.column() + 1);
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(cell->text(QAccessible::Name), entry.data().toString());
    EXPECT_EQ(table->indexOfChild(cell), (entry.row() + 1) * (columns + 1) + entry.column() + 1);
    EXPECT_EQ(cell->parent(), table);
    // Hit-testing the cell's own centre must find that same cell, so child order and geometry
    // agree.
    EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
}

// Tab into a filled box selects all of it, and so does focus given by code; typing then replaces
// the whole text, so "3" becomes "7".
TEST_F(FocalisWindowTest, TextBoxesSelectTheirWholeTextOnFocus)
{
    frmFocalis &w = openWindow(true);
    w.txtDistTarget->setText("12.5");
    w.Combo2->setFocus();
    QTest::keyClick(w.Combo2, Qt::Key_Tab);
    ASSERT_EQ(focused(), w.txtDistTarget);
    EXPECT_EQ(w.txtDistTarget->selectedText(), "12.5");

    w.txtTargetWidth->setText("3");
    w.txtTargetWidth->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(w.txtTargetWidth->selectedText(), "3");
    QTest::keyClicks(w.txtTargetWidth, "7");
    EXPECT_EQ(w.txtTargetWidth->text(), "7");
}

// German starts both unit lists at Meters and translates captions and sheet labels, but the Other
// entry and its focus text stay English. The target height is left empty and the calculation still
// runs.
TEST_F(FocalisWindowTest, GermanInterfaceStartsAtMetersAndKeepsTheOtherEntryEnglish)
{
    useLanguage(1);
    frmFocalis &w = openWindow();
    EXPECT_EQ(w.Combo2->currentIndex(), Meters);
    EXPECT_EQ(w.Combo4->currentIndex(), Meters);
    EXPECT_EQ(w.Combo2->currentText(), "Meter");
    EXPECT_EQ(w.Frame1->caption(), "Objektiv");
    EXPECT_EQ(w.Command1->caption(), "F5 - Berechnen");
    EXPECT_EQ(w.sheet().text(detectorWidthRow, labelColumn), "Detektor horizontal");
    EXPECT_EQ(w.sheet().text(detectorWidthRow, unitColumn), "Pixel");
    EXPECT_EQ(w.Combo1->itemText(3), "Other - Lens Type");
    w.Combo1->setCurrentIndex(3);
    EXPECT_EQ(w.lblFocusUS->text(), "Unknown");

    w.Text1->setText("24");
    w.Text2->setText("18");
    w.txtDistTarget->setText("3");
    w.txtTargetWidth->setText("1");
    w.Command1_Click();
    EXPECT_EQ(w.sheet().text(distanceRow, unitColumn), "Meter");
    EXPECT_EQ(w.sheet().text(ifovHorizontalRow, unitColumn), "Millimeter/Pixel");
    EXPECT_EQ(w.sheet().text(lensRow, labelColumn), "Other - Lens Type");
    // With the distance unit back to Feet, the IFOV unit switches to inches per pixel.
    w.Combo2->setCurrentIndex(Feet);
    w.Command1_Click();
    EXPECT_EQ(w.sheet().text(ifovHorizontalRow, unitColumn), "Inches/Pixel");
}

// The local regional settings override the fixture's until the test ends. With es_ES the decimal
// comma is used both ways: the default lens shows "45,0", "2,5" is read as 2.5, and the sheet
// shows "2,50".
TEST_F(FocalisWindowTest, SpanishInterfaceAndRegionalDecimalComma)
{
    useLanguage(2);
    ScopedRegionalSettings spanish(QStringLiteral("es_ES.UTF-8"));
    frmFocalis &w = openWindow();
    EXPECT_EQ(w.Combo4->currentText(), "Metros");
    EXPECT_EQ(w.Text1->text(), "45,0");
    w.txtDistTarget->setText("2,5");
    EXPECT_TRUE(w.Command1->isEnabled());
    w.Command1_Click();
    EXPECT_EQ(w.sheet().number(distanceRow, valueColumn), 2.5);
    EXPECT_EQ(w.sheet().shownText(distanceRow, valueColumn), "2,50");
}

TEST_F(FocalisWindowTest, PrintWithoutPrinterWritesThePdfTheUserChooses)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lens.pdf");
    ScriptedDialogs dialogs;
    dialogs.chooseFile(pdf).forKind(DialogKind::SaveFile);

    frmFocalis &w = openWindow(true);
    fillWorkedExample(w);
    w.Command1_Click();
    // F8 prints from any focused input; without a printer the save dialog is shown once, with a
    // PDF filter, and the file is written.
    QTest::keyClick(w.Combo1, Qt::Key_F8);
    EXPECT_EQ(w.sheet().printArea(), CellRange::fromA1("A1:E30"));
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].file.filter.contains("*.pdf"));

    // The PDF's text is only checked when PdfText can extract it; otherwise file existence and
    // dialog count above are the whole check.
    if (const auto text = PdfText::text(pdf)) {
        for (const char *expected : {"Standard 24 x 18", "4.25", "0.1594", "75.00", "23.44", "31.25"})
            EXPECT_TRUE(text->contains(expected)) << expected;
    }
}

// A report that could not be written says why, in the system's words within the program's.
TEST_F(FocalisWindowTest, PrintFailureIsReportedAndCancelWritesNothing)
{
    // The scripted answers are used in turn: the first print is cancelled, and the second chooses
    // a path in a folder that does not exist. That second print must end in the message built from
    // ENOENT.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.cancelFile();
    const QString gone = dir.filePath("no-such-folder/lens.pdf");
    dialogs.chooseFile(gone);
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("The report could not be written to " + gone + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)) + ".")
        .withIcon(MsgBoxIcon::Exclamation);

    frmFocalis &w = openWindow();
    w.Command3_Click(); // before any calculation: labels only
    w.Command3_Click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    // Neither attempt may leave anything in the temporary folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Each round gets new dialogs and, through openWindow, a new window in that language. The full
// disk lasts only for the one print call, and no partial file may stay behind.
TEST_F(FocalisWindowTest, AReportIntoAFullFolderSaysWhyInEveryLanguage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lens.pdf");
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const std::pair<int, QString> expected[] = {
        {0, "The report could not be written to " + pdf + ": " + full + "."},
        {1, "Der Bericht konnte nicht in " + pdf + " geschrieben werden: " + full + "."},
        {2, "No se pudo escribir el informe en " + pdf + ": " + full + "."}};
    for (const auto &[language, message] : expected) {
        useLanguage(language);
        ScriptedDialogs dialogs;
        dialogs.chooseFile(pdf);
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(message).withIcon(MsgBoxIcon::Exclamation);
        frmFocalis &w = openWindow();
        {
            const FullDiskAtSync fullDisk;
            w.Command3_Click();
        }
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// A report in place whose folder entry the disk did not confirm was written: that is what
// the message says, with the file and the system's reason, in every language.
TEST_F(FocalisWindowTest, AReportTheDiskDidNotConfirmIsToldAsWrittenInEveryLanguage)
{
    // A sync the disk does not confirm still leaves a complete PDF in place, shown by its "%PDF-"
    // start. The message joins sentence, path and system reason with CRLF.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lens.pdf");
    const QString inputOutputError = QString::fromLocal8Bit(std::strerror(EIO));
    const std::pair<int, const char *> expected[] = {
        {0, "The file was written; the system could not confirm that it is safe on disk."},
        {1, "Die Datei wurde geschrieben; das System konnte nicht bestätigen, dass sie sicher auf dem Datenträger steht."},
        {2, "El archivo se escribió; el sistema no pudo confirmar que esté a salvo en el disco."}};
    for (const auto &[language, sentence] : expected) {
        SCOPED_TRACE(language);
        useLanguage(qint16(language));
        ScriptedDialogs dialogs;
        dialogs.chooseFile(pdf);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(QString::fromUtf8(sentence) + "\r\n" + pdf + "\r\n" + inputOutputError)
            .withIcon(MsgBoxIcon::Exclamation);
        frmFocalis &w = openWindow();
        {
            const UnconfirmedFolderSync disk;
            w.Command3_Click();
        }
        EXPECT_EQ(dialogs.pendingCount(), 0);
        QFile written(pdf);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.read(5) == "%PDF-");
    }
}

// The save dialog for the report speaks Focalis's language: its proposed name and its filter.
TEST_F(FocalisWindowTest, ThePdfDialogProposesAndFiltersInTheChosenLanguage)
{
    struct Expected
    {
        qint16 language;
        const char *fileName;
        const char *filter;
    };
    for (const Expected &expected : {Expected{1, "Objektivbericht.pdf", "PDF-Dateien (*.pdf)|*.pdf"},
                                     Expected{2, "Informe de la lente.pdf", "Archivos PDF (*.pdf)|*.pdf"}}) {
        SCOPED_TRACE(expected.language);
        useLanguage(expected.language);
        ScriptedDialogs dialogs;
        dialogs.cancelFile();
        frmFocalis &w = openWindow();
        w.Command3_Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].file.fileName.toStdString(), expected.fileName);
        EXPECT_EQ(dialogs.shown()[0].file.filter.toStdString(), expected.filter);
    }
}

// The two handlers serve the two prints in turn: the first sends the print to a PDF and accepts,
// the second rejects. Removing the file in between lets the last check show that a rejected dialog
// writes nothing.
TEST_F(FocalisWindowTest, PrintWithAPrinterGoesThroughThePrintDialog)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");
    ScriptedDialogs dialogs;
    dialogs.handleWindow("PrintDialog", [&](QObject &window) {
        auto &dialog = static_cast<QPrintDialog &>(window);
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        dialog.setResult(QDialog::Accepted); // as the dialog leaves it when the user confirms
    });
    dialogs.handleWindow("PrintDialog", [](QObject &window) { static_cast<QPrintDialog &>(window).reject(); });

    frmFocalis &w = openWindow();
    w.printersInstalled = [] { return true; };
    fillWorkedExample(w);
    w.Command1_Click();
    w.Command3_Click();
    EXPECT_TRUE(QFile::exists(pdf));
    QFile::remove(pdf);
    w.Command3_Click();
    EXPECT_FALSE(QFile::exists(pdf));
}

// The window was built without delete-on-close, so it is only hidden and the reference stays valid
// for the check.
TEST_F(FocalisWindowTest, ExitClosesTheWindow)
{
    frmFocalis &w = openWindow(true);
    w.Command2->click();
    EXPECT_FALSE(w.isVisible());
}

// Inherits the English fixture, but its tests build a fresh FocalisState for the splash instead of
// using the fixture's state.
class FocalisStartTest : public FocalisWindowTest
{
protected:
    // Written before the splash is built, since the splash takes its language from this setting.
    void storeLanguage(const QString &value)
    {
        SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", value);
    }

    // Runs the splash to its end and answers the calculator it opened.
    frmFocalis *runSplash(Main &splash)
    {
        // A QPointer reads as null if the calculator is deleted, and also stays null when no
        // frmFocalis is shown.
        QPointer<frmFocalis> calculator;
        QObject::connect(&splash, &Main::calculatorShown,
                         [&](QWidget *shown) { calculator = qobject_cast<frmFocalis *>(shown); });
        EXPECT_TRUE(splash.Timer1->isActive());
        EXPECT_EQ(splash.Timer1->interval(), 2500);
        // The timer must be running at 2500 ms; its slot is called directly instead of waiting.
        splash.Timer1_Timer();
        return calculator;
    }
};

TEST_F(FocalisStartTest, GermanSettingGivesGermanSplashAndCalculator)
{
    storeLanguage("1");
    QTemporaryDir dir;
    // The table is written to a real file so the splash reads it from disk like a user's copy.
    QFile table(dir.filePath("LENSINFO.DTA"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(threeLensesDefaultSecond);
    table.close();

    FocalisState fresh;
    QPointer<Main> splash = new Main(fresh, table.fileName());
    splash->show();
    // Setting "1" gives index 1 and offset 1 × 1000; the table gives three lenses with default 1.
    EXPECT_EQ(fresh.gLangIndex, 1);
    EXPECT_EQ(fresh.gLangOffset, 1000);
    EXPECT_EQ(fresh.gLensCount, 3);
    EXPECT_EQ(fresh.gDefaultLens, 1);
    EXPECT_EQ(splash->SSPanel1->caption(), "Objektivrechner");
    EXPECT_EQ(splash->Label1->text(), "Build 104");
    // Screen readers hear the logo by the product's name.
    EXPECT_EQ(splash->Image11->accessibleName(), "Pyrelle Focalis");

    frmFocalis *calculator = runSplash(*splash);
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->isVisible());
    EXPECT_EQ(calculator->Combo1->currentIndex(), 1);
    EXPECT_EQ(calculator->Combo2->currentText(), "Meter");
    EXPECT_EQ(calculator->Image1->accessibleName(), "Pyrelle Focalis");
    // Flushing deferred deletes must destroy the splash, showing that it removed itself after
    // opening the calculator; the calculator is the test's to delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    delete calculator;
}

// With no setting and an English regional setting the language is 0. A missing table resets the
// earlier default of 5 to -1 and leaves Other as the only lens.
TEST_F(FocalisStartTest, NoSettingNoTableStartsEnglishWithTheOtherEntry)
{
    SettingsStore::DeleteSetting("VELNOR", "SOFTWARE", "Language");
    ScopedRegionalSettings english(QStringLiteral("en_GB.UTF-8"));
    FocalisState fresh;
    fresh.gDefaultLens = 5;
    auto *splash = new Main(fresh, QDir::temp().filePath("no-such-folder/LENSINFO.DTA"));
    EXPECT_EQ(fresh.gLangIndex, 0);
    EXPECT_EQ(fresh.gDefaultLens, -1);
    EXPECT_EQ(splash->windowTitle(), "Orsen");

    frmFocalis *calculator = runSplash(*splash);
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->Combo1->count(), 1);
    EXPECT_EQ(calculator->Combo1->currentText(), "Other - Lens Type");
    EXPECT_EQ(calculator->Combo2->currentText(), "Feet");
    EXPECT_EQ(calculator->windowTitle(), "Lens Calculator");
    delete calculator;
}

// A settings store that is no file (here a folder) is told once at start, in the language of
// the regional settings since the store names none, and the calculator still opens.
TEST_F(FocalisStartTest, ARefusedSettingsStoreIsToldOnceAtStart)
{
    // A folder sits where the settings file should be, and Spanish comes from the regional
    // settings alone. The warning must already be answered when the constructor returns, and still
    // be the only dialog after the calculator opens.
    ScopedRegionalSettings spanish(QStringLiteral("es_ES.UTF-8"));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Folder, SettingsStore::filePath()));
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("No se leyó el archivo de configuración %1").arg(SettingsStore::filePath()))
        .withIcon(MsgBoxIcon::Exclamation);
    FocalisState fresh;
    auto *splash = new Main(fresh, QString());
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(fresh.gLangIndex, 2);
    frmFocalis *calculator = runSplash(*splash);
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(dialogs.shown().size(), 1);
    delete calculator;
}

// Without a home folder (nor XDG_CONFIG_HOME) Focalis starts on its defaults and says once,
// in its language, that its settings cannot be kept.
TEST_F(FocalisStartTest, WithoutAHomeTheSettingsCannotBeKeptIsToldOnceAtStart)
{
    // With no home and no XDG_CONFIG_HOME, German comes from the regional settings. The message
    // must appear during the splash's construction and not again when the calculator opens.
    ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
    qunsetenv("XDG_CONFIG_HOME"); // the fixture's config home puts it back
    const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{});
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("Ihre Einstellungen können nicht gespeichert werden: Es wurde kein Benutzerordner "
                                   "gefunden, in dem sie bleiben könnten. Das Programm arbeitet mit seinen "
                                   "Standardeinstellungen."))
        .withIcon(MsgBoxIcon::Exclamation);
    FocalisState fresh;
    auto *splash = new Main(fresh, QString());
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(fresh.gLangIndex, 1);
    frmFocalis *calculator = runSplash(*splash);
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(dialogs.shown().size(), 1);
    delete calculator;
}

// A lens table that is no file (here a FIFO) is told once at start with its name and why; the
// calculator opens with the lens the user types in.
TEST_F(FocalisStartTest, ARefusedLensTableIsToldOnceAtStart)
{
    // A FIFO named as the lens table must be refused without reading, leaving no lenses. The
    // message is shown once, during construction.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("LENSINFO.DTA"));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, path));
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The lens table %1 was not read (not a regular file).").arg(path))
        .withIcon(MsgBoxIcon::Exclamation);
    FocalisState fresh;
    auto *splash = new Main(fresh, path);
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(fresh.gLensCount, 0);
    frmFocalis *calculator = runSplash(*splash);
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(dialogs.shown().size(), 1);
    delete calculator;
}

TEST_F(FocalisStartTest, LanguageWithoutTableOrOffsetShowsEnglish)
{
    // "7" keeps offset 7000 (7 × 1000) although no strings exist there, while "40" and "-33" get
    // offset 0. In all three cases the captions fall back to English.
    for (const auto &[stored, offset] : {std::pair{"7", 7000}, std::pair{"40", 0}, std::pair{"-33", 0}}) {
        SCOPED_TRACE(stored);
        storeLanguage(stored);
        FocalisState fresh;
        auto *splash = new Main(fresh, QString());
        EXPECT_EQ(fresh.gLangOffset, offset);
        EXPECT_EQ(splash->SSPanel1->caption(), "Lens Calculator");
        frmFocalis *calculator = runSplash(*splash);
        ASSERT_NE(calculator, nullptr);
        EXPECT_EQ(calculator->Combo2->currentIndex(), Meters); // any language but English starts at Meters
        EXPECT_EQ(calculator->Combo2->currentText(), "Meters");
        delete calculator;
    }
}
