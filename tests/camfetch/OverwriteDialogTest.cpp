// The overwrite question's keys: Enter presses the focused button, as in every other window,
// and so gives that button's answer; Cancel has the focus when the question opens.

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "downloadwindow/frmOverWrite.h"
#include "platform/testing/KeyboardRules.h"
#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(OverwriteDialogTest, EnterPressesTheFocusedButton)
{
    testApplication();
    ProgramLanguage::Use(camfetchStringTable());
    // Later tests in this run assume the camfetch table at offset 0; the second test restores this
    // same state when it ends.
    ProgramLanguage::SetOffset(0);
    struct Case {
        // A pointer to a member lets one loop reach the matching button on each freshly made
        // dialog.
        QPushButton *frmOverWrite::*button;
        const char *answer;
    };
    // The answer each button writes into the line edit, from Yes "1" through Cancel "5".
    const Case cases[] = {
        {&frmOverWrite::cmdYes, "1"}, {&frmOverWrite::cmdYesAll, "2"}, {&frmOverWrite::cmdNo, "3"},
        {&frmOverWrite::cmdNoAll, "4"}, {&frmOverWrite::cmdCancel, "5"},
    };
    for (const Case &c : cases) {
        // Starting at "-1" means a press that writes nothing fails the answer check.
        QLineEdit answer(QStringLiteral("-1"));
        // A new dialog per case, because a pressed button hides the dialog, as checked below.
        frmOverWrite question(DownloadProgram::Camfetch, answer);
        question.SetFileName(QStringLiteral("IMG0001.SIT"));
        question.show();
        question.activateWindow(); // a display without a window manager activates nothing itself
        // Keys reach only the active window, so the case cannot go on without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
        QPushButton &button = *(question.*c.button);
        // Failure messages name the button whose case failed.
        SCOPED_TRACE(button.objectName().toStdString());
        EXPECT_TRUE(KeyboardRules::EnterPresses(button));
        EXPECT_EQ(answer.text(), QLatin1String(c.answer));
        EXPECT_FALSE(question.isVisible());
    }

    // No file name is set: only the focus the dialog gives itself on opening is under test here.
    QLineEdit answer(QStringLiteral("-1"));
    frmOverWrite question(DownloadProgram::Camfetch, answer);
    question.show();
    question.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    // Asserted first, so the Enter below really tests the opening focus and not a click sent to
    // any button.
    ASSERT_EQ(QApplication::focusWidget(), question.cmdCancel);
    QTest::keyClick(question.cmdCancel, Qt::Key_Enter);
    EXPECT_EQ(answer.text(), QStringLiteral("5"));
}

// The question's picture is heard by what it shows, in each program's own words.
TEST(OverwriteDialogTest, ItsPictureIsHeardAsAQuestion)
{
    testApplication();
    struct Case {
        DownloadProgram program;
        const StringTable &table;
        int offset;
        const char *heard;
    };
    // Each program pairs its own string table and offset with the name its picture should be heard
    // by.
    const Case cases[] = {{DownloadProgram::Camfetch, camfetchStringTable(), 1000, "Frage"},
                          {DownloadProgram::Viewer, viewerStringTable(), 2000, "Pregunta"}};
    for (const Case &c : cases) {
        ProgramLanguage::Use(c.table);
        ProgramLanguage::SetOffset(c.offset);
        QLineEdit answer;
        frmOverWrite question(c.program, answer);
        const QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(question.Image1);
        EXPECT_EQ(picture->role(), QAccessible::Graphic);
        EXPECT_EQ(picture->text(QAccessible::Name).toStdString(), c.heard);
    }
    // Puts back the language state the first test sets.
    ProgramLanguage::Use(camfetchStringTable());
    ProgramLanguage::SetOffset(0);
}
