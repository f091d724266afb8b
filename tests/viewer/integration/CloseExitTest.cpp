#include "AttachedImageFixture.h"

#include "imaging/imagefiles/AttachmentFiles.h"
#include "platform/FileFacts.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

class CloseExitTest : public AttachedImageFixture
{
protected:
    void SetUp() override
    {
        services.endProgram = [this](int code) { endCodes.append(code); };
        openAsStartFile(writeAttachedSit(QStringLiteral("wall.sit")));
        ASSERT_TRUE(state.image.isOpen());
        soundFile = state.image.gSoundTempPath;
        visibleFile = AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::VisiblePicture));
        ASSERT_TRUE(FileFacts::isFile(soundFile));
        ASSERT_TRUE(FileFacts::isFile(visibleFile));
    }

    // The note plays with its custom pointer, as the play button leaves it.
    void playSound()
    {
        ASSERT_TRUE(frame->btnPlaysound->isVisible());
        frame->btnPlaysound->click();
        ASSERT_TRUE(imageSound.isPlaying());
        ASSERT_TRUE(state.gSoundPlaying);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
    }

    // Every text the unit could show, in the order the no-image state leaves them.
    QStringList shownTexts() const
    {
        return {view->Text1->text(),        view->Text2->text(),     view->txtRangeVMin->text(),
                view->txtRangeVMax->text(), view->SSPanel23->caption(), state.gScaleBottomText,
                state.gScaleTopText,        frame->statusPanelText(5)};
    }

    QString soundFile;
    QString visibleFile;
    QList<int> endCodes;
};

TEST_F(CloseExitTest, CloseLeavesTheNoImageStateAndAUnitSwitchConvertsNothing)
{
    playSound();
    frame->mnuClose->trigger();

    EXPECT_FALSE(state.image.isOpen());
    EXPECT_TRUE(state.image.gImageName.isEmpty());
    EXPECT_EQ(frame->windowTitle(), "Pyrelle Viewer");
    EXPECT_EQ(state.gScaleTopText, "255");
    EXPECT_EQ(state.gScaleBottomText, "0");
    for (int panel = 1; panel <= 6; ++panel)
        EXPECT_TRUE(frame->statusPanelText(panel).isEmpty()) << panel;
    EXPECT_FALSE(view->Picbuf1->isVisible());
    EXPECT_FALSE(view->SSPanel1->isVisible());
    EXPECT_FALSE(view->SSPanel8->isVisible());
    EXPECT_TRUE(view->SSPanel9->isVisible());
    for (ThreeDButton *button : {frame->btnPlaysound, frame->btnEmbedSound, frame->btnViewVis})
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_FALSE(frame->mnuCopyVis->isVisible());
    EXPECT_FALSE(frame->mnuMerge->isVisible());
    EXPECT_TRUE(frame->mnuView->menuAction()->isVisible()); // as the last image left it
    EXPECT_EQ(imageSound.commands.mid(imageSound.commands.size() - 2), (QStringList{"Stop", "Close"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(state.gSoundPlaying);
    EXPECT_FALSE(state.gClosing);
    // Close keeps the working files; the next open or the end of the program removes them.
    EXPECT_TRUE(FileFacts::isFile(soundFile));

    const QStringList noImage = shownTexts();
    frame->SSOption2->click();
    EXPECT_EQ(state.gTempUnit, "F");
    EXPECT_EQ(shownTexts(), noImage);
    frame->SSOption1->click();
    EXPECT_EQ(shownTexts(), noImage);

    frame->mnuClose->trigger(); // a second Close changes nothing
    EXPECT_EQ(shownTexts(), noImage);
    EXPECT_EQ(frame->windowTitle(), "Pyrelle Viewer");
    EXPECT_FALSE(view->close()); // the view window still closes only with the program
    EXPECT_TRUE(endCodes.isEmpty());
}

TEST_F(CloseExitTest, CloseTitleIsTheProductTitleOfTheLanguage)
{
    ProgramLanguage::SetOffset(2000);
    frame->mnuClose->trigger();
    EXPECT_EQ(frame->windowTitle(), GetLangString(189, "Pyrelle Viewer"));
}

TEST_F(CloseExitTest, ExitStopsTheSoundDeletesTheWorkingFilesAndEndsAtOnce)
{
    playSound();
    frame->mnuExit->trigger();
    EXPECT_EQ(endCodes, QList<int>{0});
    EXPECT_TRUE(state.gClosing);
    EXPECT_EQ(imageSound.commands.mid(imageSound.commands.size() - 2), (QStringList{"Stop", "Close"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(FileFacts::exists(soundFile));
    EXPECT_FALSE(FileFacts::exists(visibleFile));
    EXPECT_TRUE(state.image.gSoundTempPath.isEmpty());
    EXPECT_TRUE(state.image.gSoundTempName.isEmpty());
    EXPECT_TRUE(QDir(AppFolders::privateTempDir()).isEmpty()); // no working file is left behind
    EXPECT_TRUE(frame->isVisible()); // no window handler ran: the process ends from here

    frame->mnuExit->trigger(); // with the files gone already nothing fails
    EXPECT_EQ(endCodes, (QList<int>{0, 0}));
}

TEST_F(CloseExitTest, ClosingTheFrameCleansUpAndClosesTheViewWindowToo)
{
    playSound();
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(state.gClosing);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(imageSound.commands.mid(imageSound.commands.size() - 2), (QStringList{"Stop", "Close"}));
    EXPECT_FALSE(FileFacts::exists(soundFile));
    EXPECT_FALSE(FileFacts::exists(visibleFile));
    EXPECT_TRUE(QDir(AppFolders::privateTempDir()).isEmpty());
    EXPECT_TRUE(endCodes.isEmpty());
    // The note stopped by the close ends as at its end: no playing state, no playing pointer.
    EXPECT_FALSE(state.gSoundPlaying);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
