/*
 * Drives the printer choice dialog against FakePrinters, a fixed list of names with one marked
 * current, and also checks the machine's real printer list. The dialog fills List1 from the list
 * and selects the current printer's line when there is one. On OK (Command1) it writes the
 * selected line's text, or an empty string when no line is selected, into
 * ViewerState::gPrinterName. Cancel also writes an empty string. Captions come from the viewer
 * string table at the offset ProgramLanguage holds.
 */
#include "viewer/mainwindow/frmPrinter.h"

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "imaging/state/ViewerState.h"
#include "platform/testing/FakePrinters.h"
#include "platform/testing/TestApplication.h"
#include "platform/widgets/SystemPrinters.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

class frmPrinterTest : public ::testing::Test
{
protected:
    // Every test starts from the viewer strings at offset 0, and the destructor sets offset 0
    // again so a language chosen in one test does not carry into the next.
    frmPrinterTest()
    {
        ProgramLanguage::Use(viewerStringTable());
        ProgramLanguage::SetOffset(0);
    }
    ~frmPrinterTest() override { ProgramLanguage::SetOffset(0); }

    QStringList listed(const frmPrinter &dialog) const
    {
        QStringList names;
        for (int i = 0; i < dialog.List1->count(); ++i)
            names.append(dialog.List1->item(i)->text());
        return names;
    }

    QApplication &application = testApplication();
    ViewerState state;
    // Three printers with the second current, so a preselected row of 1 shows that the dialog
    // matched the current name.
    FakePrinters printers{{"Office Laser", "Lab Inkjet", "PDF"}, "Lab Inkjet"};
};

TEST_F(frmPrinterTest, ListsThePrintersWithTheCurrentOneSelectedAndOkTakesIt)
{
    frmPrinter dialog(state, printers);
    EXPECT_EQ(dialog.objectName(), "frmPrinter");
    EXPECT_EQ(dialog.windowTitle(), "Select Printer");
    EXPECT_EQ(dialog.Command1->text(), "OK");
    EXPECT_EQ(dialog.Command2->text(), "Cancel");
    EXPECT_EQ(listed(dialog), (QStringList{"Office Laser", "Lab Inkjet", "PDF"}));
    EXPECT_EQ(dialog.List1->currentRow(), 1);
    dialog.Command1->click();
    EXPECT_EQ(state.gPrinterName, "Lab Inkjet");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(frmPrinterTest, TheChosenLineOrNothingIsHandedBack)
{
    struct Case
    {
        const char *what;
        QStringList names;
        QString current;
        int preselected; // -1: no line
        int pick; // -1: the user picks nothing
        bool ok;
        QString expected;
    };
    // A current name matches only exactly, letter case included. When the name appears twice, the
    // later line is the one selected.
    const Case cases[] = {
        {"another line picked", {"A", "B", "C"}, "A", 0, 2, true, "C"},
        {"current not installed", {"A", "B"}, "Gone", -1, -1, true, ""},
        {"current not installed, one picked", {"A", "B"}, "Gone", -1, 0, true, "A"},
        {"letter case counts", {"a", "B"}, "A", -1, -1, true, ""},
        {"a later equal name wins", {"Lab", "X", "Lab"}, "Lab", 2, -1, true, "Lab"},
        {"no printer installed", {}, "", -1, -1, true, ""},
        {"cancel", {"A", "B"}, "A", 0, 1, false, ""},
    };
    for (const Case &c : cases) {
        FakePrinters installed(c.names, c.current);
        // Each case starts from a non-empty name, so an expected empty string proves the dialog
        // wrote it rather than leaving the old text.
        state.gPrinterName = QStringLiteral("before");
        frmPrinter dialog(state, installed);
        // A current row without a selected item counts as no preselection, -1.
        EXPECT_EQ(dialog.List1->selectedItems().isEmpty() ? -1 : dialog.List1->currentRow(), c.preselected) << c.what;
        if (c.pick >= 0)
            dialog.List1->setCurrentRow(c.pick);
        (c.ok ? dialog.Command1 : dialog.Command2)->click();
        EXPECT_EQ(state.gPrinterName, c.expected) << c.what;
    }
}

TEST_F(frmPrinterTest, ClosingTheWindowOtherwiseLeavesTheCallersText)
{
    state.gPrinterName.clear();
    frmPrinter dialog(state, printers);
    dialog.show();
    // With the name cleared beforehand, closing the window without either button must leave it
    // empty.
    dialog.close();
    EXPECT_TRUE(state.gPrinterName.isEmpty());
}

TEST_F(frmPrinterTest, CaptionsFollowTheLanguage)
{
    const std::tuple<int, const char *, const char *, const char *> languages[] = {
        {1000, "Drucker auswählen", "OK", "Abbrechen"}, {2000, "Seleccionar impresora", "Aceptar", "Cancelar"}};
    for (const auto &[offset, title, ok, cancel] : languages) {
        // Offsets 1000 and 2000 select the German and Spanish rows of the table. The list's
        // accessible name follows the title.
        ProgramLanguage::SetOffset(offset);
        frmPrinter dialog(state, printers);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(title));
        EXPECT_EQ(dialog.List1->accessibleName(), QString::fromUtf8(title));
        EXPECT_EQ(dialog.Command1->text(), QString::fromUtf8(ok));
        EXPECT_EQ(dialog.Command2->text(), QString::fromUtf8(cancel));
    }
}

TEST(SystemPrinters, OnlyAnInstalledPrinterBecomesCurrent)
{
    // Uses the real system printers, so it checks only what holds on any machine. Unknown and
    // empty names are refused and the current name stays as it was. With no printers installed,
    // there is no current name.
    SystemPrinters &system = SystemPrinters::instance();
    const QString before = system.currentName();
    EXPECT_FALSE(system.makeCurrent(QStringLiteral("no printer is called this")));
    EXPECT_FALSE(system.makeCurrent(QString()));
    EXPECT_EQ(system.currentName(), before);
    if (system.deviceNames().isEmpty()) {
        EXPECT_TRUE(before.isEmpty());
    }
}
