/*
 * Tests ScriptedDialogs, which while alive is what Dialogs::current() returns and answers message
 * boxes, input boxes, file dialogs and modal windows from a queue. Answers are used in the order
 * queued, and withPrompt, withButtons, withTitle, forKind or withIcon add a check to the answer
 * just queued. Every dialog asked for is recorded in shown(), cancelled ones included. A dialog
 * with no fitting answer is a non-fatal failure answered as cancelled, and an answer still queued
 * when the object ends fails too; after that the previous dialogs are current again.
 */
#include "platform/testing/ScriptedDialogs.h"

#include "platform/testing/TestApplication.h"

#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryDialog)
{
    ScriptedDialogs dialogs;
    // withPrompt matches part of the prompt: "Replace" lies inside "Would You Like To Replace The
    // Existing File?".
    dialogs.answer(MsgBoxAnswer::Yes).withPrompt("Replace").withButtons(MsgBoxButtons::YesNoCancel);
    dialogs.answer(MsgBoxAnswer::Cancel);
    dialogs.type("NEWFOLDER").withTitle("New Folder");
    dialogs.cancelInput();
    // The second argument is the filter index handed back, checked below as 2.
    dialogs.chooseFile("/data/A0012.BMP", 2).forKind(DialogKind::SaveFile);
    dialogs.cancelFile();

    Dialogs &current = Dialogs::current();
    EXPECT_EQ(current.messageBox("Would You Like To Replace The Existing File?", MsgBoxButtons::YesNoCancel,
                                 MsgBoxIcon::Question),
              MsgBoxAnswer::Yes);
    EXPECT_EQ(current.messageBox("Do You Wish To Include the Palette Bar In The JPEG", MsgBoxButtons::YesNoCancel),
              MsgBoxAnswer::Cancel);
    EXPECT_EQ(current.inputBox("Enter New Folder Name", "New Folder"), QString("NEWFOLDER"));
    // cancelInput answers with an empty string even though "0" was offered as the default text.
    EXPECT_EQ(current.inputBox("Enter Rotation Angle", {}, "0"), QString());

    FileDialogRequest save;
    save.filter = "Bitmap File (*.BMP)|*.BMP|All Images *.*|*.*";
    save.fileName = "/data/A0012.BMP";
    const FileDialogResult saved = current.saveFile(save);
    EXPECT_TRUE(saved.accepted);
    EXPECT_EQ(saved.filePath, QString("/data/A0012.BMP"));
    EXPECT_EQ(saved.filterIndex, 2);

    FileDialogRequest open;
    open.filterIndex = 4;
    const FileDialogResult opened = current.openFile(open);
    EXPECT_FALSE(opened.accepted);
    EXPECT_TRUE(opened.filePath.isEmpty());

    // Six records: two message boxes, two input boxes and two file dialogs, each recorded whether
    // answered or cancelled.
    ASSERT_EQ(dialogs.shown().size(), 6);
    EXPECT_EQ(dialogs.shown().at(0).icon, MsgBoxIcon::Question);
    EXPECT_EQ(dialogs.shown().at(3).defaultText, QString("0"));
    EXPECT_EQ(dialogs.shown().at(4).kind, DialogKind::SaveFile);
    // The request's filterIndex 4 is recorded as asked, though the scripted answer was a cancel.
    EXPECT_EQ(dialogs.shown().at(5).file.filterIndex, 4);
    EXPECT_EQ(dialogs.pendingCount(), 0);
}

TEST(ScriptedDialogs, AnUnexpectedDialogFailsTheTestAndIsAnsweredAsCancelled)
{
    ScriptedDialogs dialogs;
    MsgBoxAnswer answer = MsgBoxAnswer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = dialogs.messageBox("Delete?", MsgBoxButtons::YesNo, MsgBoxIcon::Question, {}),
                            "no answer was queued");
    EXPECT_EQ(answer, MsgBoxAnswer::No);

    dialogs.type("ignored");
    FileDialogResult result;
    // A queued answer of another kind does not serve this dialog; the failure names the kind that
    // was queued.
    EXPECT_NONFATAL_FAILURE(result = dialogs.openFile({}), "the next answer is for a input box");
    EXPECT_FALSE(result.accepted);

    dialogs.answer(MsgBoxAnswer::Yes).withPrompt("Replace");
    EXPECT_NONFATAL_FAILURE(answer = dialogs.messageBox("Delete?", MsgBoxButtons::YesNoCancel, MsgBoxIcon::None, {}),
                            "expected the prompt to hold \"Replace\"");
    EXPECT_EQ(answer, MsgBoxAnswer::Cancel);

    dialogs.answer(MsgBoxAnswer::Yes);
    // Yes is not a button of an Ok box, so the answer fails and Ok is given instead.
    EXPECT_NONFATAL_FAILURE(answer = dialogs.messageBox("Done", MsgBoxButtons::Ok, MsgBoxIcon::Information, {}),
                            "not a button");
    EXPECT_EQ(answer, MsgBoxAnswer::Ok);
}

TEST(ScriptedDialogs, AnAnswerNeverAskedForFailsTheTestAndThePreviousDialogsComeBack)
{
    ScriptedDialogs outer;
    // The inner object ends with an unused answer, which fails inside this block; its end must
    // also make outer current again.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&Dialogs::current(), &inner);
            inner.answer(MsgBoxAnswer::Ok);
        },
        "did not appear");
    EXPECT_EQ(&Dialogs::current(), &outer);
}

TEST(ScriptedDialogs, AModalWindowIsHandedToTheTestsAction)
{
    testApplication();
    QWidget window;
    window.setObjectName("frmOverwrite");
    window.setWindowTitle("Overwrite");
    ScriptedDialogs dialogs;
    QObject *handled = nullptr;
    // handleWindow matches a shown window by object name and hands the window itself to the
    // action.
    dialogs.handleWindow("frmOverwrite", [&handled](QObject &shown) { handled = &shown; });

    Dialogs::current().showModal(window);

    EXPECT_EQ(handled, &window);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).title, QString("Overwrite"));

    QWidget other;
    other.setObjectName("frmPrinter");
    dialogs.handleWindow("frmOverwrite");
    // A queued window handler for another name fails, and the failure names the window that was
    // expected.
    EXPECT_NONFATAL_FAILURE(dialogs.showModal(other), "frmOverwrite");
}
