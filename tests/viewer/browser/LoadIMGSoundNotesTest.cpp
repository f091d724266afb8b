/*
 * Replaces the frame's sound player with FakeWaveDevice and checks which commands the browser
 * sends it. Each ending must close the device, end the note and reset the pointer and the pop-up
 * item. The tests also check that the working WAV is deleted, that a separate note file beside an
 * older SIT is found, and that it is embedded into a copy. Tests that play a note clear the
 * device's command log first, so only the commands of the following step are examined.
 */
#include "BrowserFixture.h"

#include "platform/AppFolders.h"
#include "platform/testing/FakeWaveDevice.h"
#include "platform/testing/TextFit.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// The browser's sound notes: the frame's sound device and the play button as the browser
// opens, hands an image over, closes and resets; the working WAV; separate note files.
namespace {

class LoadIMGSoundNotesTest : public BrowserFixture
{
protected:
    // Installed in the constructor so the frame uses the fake from the first browse on.
    LoadIMGSoundNotesTest() { frame->useThumbnailSound(device); }
    // Removes the private temp folder so no test sees files another test left there.
    ~LoadIMGSoundNotesTest() override { AppFolders::removePrivateTempDir(); }

    // An image with a camera sound note inside, as cell 0 of the first page.
    void writeImageWithNoteInside()
    {
        // The note is built inside the SIT, so the cell's sound is in the file itself and needs no
        // separate note file.
        SoundNoteSpec note;
        note.samples = SoundNoteWriter::toneSamples(200);
        SitAttachmentSpec inside;
        inside.note = SoundNoteWriter::buildNote(note);
        ASSERT_TRUE(SitAttachmentWriter::writeFile(images + "NOTE.SIT", SitAttachmentWriter::buildFile(inside)));
    }

    // Clicks cell 0's note icon, hides the pop-up it opens, and plays through the frame's menu
    // handler. The asserts ensure that playback started and the stop button shows before the log
    // is cleared.
    void playCellNote(LoadIMG &browser)
    {
        browser.Image1_Click(0);
        frame->mnuPopUp->hide();
        frame->mnuPUPlaysound_Click();
        ASSERT_TRUE(state.gSoundPlaying);
        ASSERT_TRUE(browser.Command13->isVisibleTo(&browser));
        device.commands.clear();
    }

    // Path of the working WAV that the tests create and expect to be deleted.
    static QString workingWave() { return AppFolders::tempFile(QStringLiteral("SONVISTA.WAV")); }

    static void writeWorkingWave()
    {
        QFile file(workingWave());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content does not matter; only the file's existence is checked.
        file.write("RIFF");
    }

    FakeWaveDevice device; // MainMDI.MMControl1
};

TEST_F(LoadIMGSoundNotesTest, TheBrowserOpensWithTheFramesSoundDeviceClosed)
{
    writeImageWithNoteInside();
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_TRUE(device.commands.contains("Close"));
        EXPECT_FALSE(browser.Command13->isVisibleTo(&browser));
    });
}

TEST_F(LoadIMGSoundNotesTest, LoadCloseAndResetAllCloseTheDeviceAndEndThePlayingNote)
{
    writeImageWithNoteInside();
    showFrame();
    const std::pair<const char *, std::function<void(LoadIMG &)>> ends[] = {
        {"Reset All", [](LoadIMG &browser) { browser.Command12_Click(); }},
        {"Close", [](LoadIMG &browser) { browser.Command2_Click(); }},
        {"Load", [](LoadIMG &browser) {
             // Clicks cell 0 so that Load has a file to open.
             browser.SSPanel3_MouseDown(0, 1);
             browser.Command1_Click();
         }},
    };
    for (const auto &[what, end] : ends) {
        SCOPED_TRACE(what);
        bool hidden = false;
        // end is copied into the lambda because a structured binding cannot be captured before
        // C++20.
        browse([&, end = end](LoadIMG &browser) {
            playCellNote(browser);
            end(browser);
            // Read inside browse while the browser still exists.
            hidden = !browser.Command13->isVisibleTo(&browser);
        });
        EXPECT_TRUE(device.commands.contains("Close"));
        EXPECT_FALSE(device.isOpen());
        EXPECT_TRUE(hidden);
        // The pointer is the plain one again and the pop-up offers to play.
        EXPECT_FALSE(state.gSoundPlaying);
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_EQ(frame->mnuPUPlaysound->text(), "Play Sound");
    }
}

TEST_F(LoadIMGSoundNotesTest, TheWorkingWaveGoesWithEachListingLoadAndClose)
{
    writeSits(2);
    showFrame();
    browse([&](LoadIMG &browser) {
        writeWorkingWave();
        // Each listing change, Close and Load must delete the WAV.
        browser.Dir1_Change();
        EXPECT_FALSE(QFile::exists(workingWave()));
        writeWorkingWave();
        browser.Command2_Click();
        EXPECT_FALSE(QFile::exists(workingWave()));
    });
    browse([&](LoadIMG &browser) {
        writeWorkingWave();
        browser.SSPanel3_MouseDown(0, 1);
        browser.Command1_Click();
        EXPECT_FALSE(QFile::exists(workingWave()));
    });
}

TEST_F(LoadIMGSoundNotesTest, ASeparateNoteIsFoundInTheSourceFolderAndEmbeddedIntoACopy)
{
    SoundNoteSpec note;
    note.samples = SoundNoteWriter::toneSamples(100);
    SitAttachmentSpec older;
    // An older header that refers to a separate note file, VOICE001 of kind SND. The note is
    // written as voice001.snd in lower case, so the search must ignore case.
    older.id = "PYRL 3.00 ";
    older.soundPos = "VOICE001";
    older.soundKind = "SND";
    ASSERT_TRUE(SitAttachmentWriter::writeFile(images + "IMG001.SIT", SitAttachmentWriter::buildFile(older)));
    ASSERT_TRUE(SitAttachmentWriter::writeFile(images + "voice001.snd", SoundNoteWriter::buildNote(note)));
    // The copy in the target gets the note embedded; the original keeps its reference.
    ASSERT_TRUE(QFile::copy(images + "IMG001.SIT", target + "IMG001.SIT"));
    showFrame();
    browse([&](LoadIMG &browser) {
        const QString found = browser.GetSoundName(images + "IMG001.SIT");
        EXPECT_EQ(found, images + "voice001.snd");
        // Embedding leaves the working WAV behind, and the test compares it with the tail of the
        // copy.
        ASSERT_TRUE(browser.EmbedSound(target + "IMG001.SIT", found));
        QFile wave(workingWave());
        ASSERT_TRUE(wave.open(QIODevice::ReadOnly));
        QFile copy(target + "IMG001.SIT");
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QByteArray bytes = copy.readAll();
        // The copy must hold these header bytes from offset 108, and from offset 156160 on it must
        // equal the working WAV.
        EXPECT_EQ(bytes.mid(108, 11), "00156161WAV");
        EXPECT_EQ(bytes.mid(156160), wave.readAll());
        EXPECT_EQ(browser.GetSoundName(target + "IMG001.SIT"), QString()); // its note is inside now
        browser.Command2_Click();
    });
}

// Opening the browser closes the frame's device but leaves the item in the user's language.
TEST_F(LoadIMGSoundNotesTest, ThePlayItemKeepsItsCaptionInTheUsersLanguage)
{
    writeImageWithNoteInside();
    // Switches the program's language offset, and the frame reloads its captions before it is
    // shown.
    ProgramLanguage::SetOffset(1000);
    frame->SetWindowLanguage();
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_EQ(frame->mnuPUPlaysound->text(), "Ton abspielen");
        browser.Command12_Click();
        EXPECT_EQ(frame->mnuPUPlaysound->text(), "Ton abspielen");
        browser.Command2_Click();
    });
}

// Without a sound output no note can play: the item is not offered.
TEST_F(LoadIMGSoundNotesTest, WithoutASoundOutputThePlayItemIsNotOffered)
{
    writeImageWithNoteInside();
    showFrame();
    for (const bool output : {true, false}) {
        // Set before each browse so the pop-up sees it when the cell is clicked.
        device.noOutput = !output;
        browse([&](LoadIMG &browser) {
            browser.Image1_Click(0);
            frame->mnuPopUp->hide();
            EXPECT_EQ(frame->mnuPUPlaysound->isEnabled(), output);
            browser.Command2_Click();
        });
    }
}

TEST_F(LoadIMGSoundNotesTest, TheFileInHandShowsLongPathsWholeInItsToolTip)
{
    // Two folders of 60 characters and a 94-character file name give paths too long for the
    // panel's width.
    const QString deep = images + QString(60, QLatin1Char('d')) + "/" + QString(60, QLatin1Char('e')) + "/";
    QDir().mkpath(deep);
    const QString name = QString(90, QLatin1Char('N')) + ".SIT";
    state.gSourcePath = deep;
    writeSit(deep.mid(images.size()) + name);
    QFile::copy(deep + name, target + name);
    showFrame();
    WatchingDialogs watching;
    QStringList cut;
    QString toolTip;
    watching.handleWindow(QStringLiteral("LoadIMG"), [&](QObject &window) {
        auto &browser = static_cast<LoadIMG &>(window);
        browser.show(); // measured as the user sees it
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
        // Samples SSPanel14 whenever it is called while the panel shows, keeping any text that
        // TextFit reports as cut and the last tool tip.
        watching.onMessage = [&] {
            if (!browser.SSPanel14->isVisible())
                return;
            for (const TextFit::CutText &text : TextFit::cutTexts(browser)) {
                if (text.control == "SSPanel14")
                    cut << text.text;
            }
            toolTip = browser.SSPanel14->toolTip();
        };
        browser.Command11_Click();
        // The target already holds a file of that name, so Copy asks; Cancel is answered after the
        // panel has shown the paths.
        watching.answer(MsgBoxAnswer::Cancel).withButtons(MsgBoxButtons::YesNoCancel);
        browser.Command8_Click();
        browser.Command2_Click();
    });
    // Opens the browser through the frame's menu, so the window handler above receives it.
    frame->mnuLoadThumb_Click();
    EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
    // The tool tip holds both full paths uncut.
    EXPECT_EQ(toolTip, "Copying\n\n" + deep + name + "\n\nTo\n\n" + target + name);
}

} // namespace
