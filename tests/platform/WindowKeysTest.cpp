/*
 * Checks the keyboard rules that WindowKeys sets up on a dialog with a text box and OK and Cancel
 * buttons. The fixture names the widgets, makes OK the default, sets the Tab order to Cancel,
 * Text1, OK, and makes Cancel the button pressed by Escape, then shows and activates the dialog so
 * key presses reach it. The KeyboardRules helpers send the keys and report which widget got the
 * focus or which button was clicked.
 */
#include "platform/widgets/WindowKeys.h"

#include "platform/testing/KeyboardRules.h"
#include "platform/testing/TestApplication.h"
#include "platform/widgets/ThreeDButton.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A dialog with a text box and OK and Cancel, OK the default, Cancel pressed by Escape.
class WindowKeysTest : public testing::Test
{
protected:
    WindowKeysTest()
    {
        testApplication();
        // TabCycle reports these object names, as the expected list shows.
        Text1->setObjectName("Text1");
        cmdOK->setObjectName("cmdOK");
        cmdOK->setCaption("OK");
        cmdCancel->setObjectName("cmdCancel");
        cmdCancel->setCaption("Cancel");
        cmdCancel->move(0, 40);
        cmdOK->setDefault(true);
        WindowKeys::SetTabOrder({cmdCancel, Text1, cmdOK});
        WindowKeys::SetCancelButton(cmdCancel);
        dialog.show();
        dialog.activateWindow();
        // Key clicks sent before the window is active may go nowhere, so each test waits for it
        // first.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QDialog dialog;
    // Each widget is a child of dialog, which deletes it.
    QLineEdit *Text1 = new QLineEdit(&dialog);
    ThreeDButton *cmdOK = new ThreeDButton(&dialog);
    ThreeDButton *cmdCancel = new ThreeDButton(&dialog);
};

TEST_F(WindowKeysTest, TabRunsInTheGivenOrderAndComesBack)
{
    // From Cancel, Tab visits Text1, then OK; the list ends before the focus comes back to Cancel.
    EXPECT_EQ(KeyboardRules::TabCycle(*cmdCancel), (QStringList{"Text1", "cmdOK"}));
}

TEST_F(WindowKeysTest, EnterPressesTheFocusedButtonOrTheDefaultOne)
{
    EXPECT_TRUE(KeyboardRules::EnterPresses(*cmdCancel));
    QSignalSpy ok(cmdOK, &QAbstractButton::clicked);
    Text1->setFocus();
    // The text box is no button, so Return clicks the default OK once, as the spy counts.
    QTest::keyClick(Text1, Qt::Key_Return);
    EXPECT_EQ(ok.count(), 1);
}

TEST_F(WindowKeysTest, EscapePressesCancelWhereverTheFocusIsUnlessCancelIsOff)
{
    EXPECT_TRUE(KeyboardRules::EscapePresses(*Text1, *cmdCancel));
    EXPECT_TRUE(KeyboardRules::EscapePresses(*cmdOK, *cmdCancel));
    // Once Cancel is disabled, Escape presses nothing.
    cmdCancel->setEnabled(false);
    EXPECT_FALSE(KeyboardRules::EscapePresses(*Text1, *cmdCancel));
}

} // namespace
