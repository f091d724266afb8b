/*
 * Tests how the browser marks thumbnails, how it enables its file commands, and how a clicked
 * image is handed to the frame. Each test writes files into the fixture's images folder, opens the
 * browser with browse, and acts through its controls or the frame's menu actions. It then checks
 * the shared state struct, the cells and the two folder lists. Selection is kept per file rather
 * than per cell, so it survives page turns. The rename tests also check that the source list
 * follows a renamed folder.
 */
#include "BrowserFixture.h"

#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include "viewer/mainwindow/frmImageInfo.h"

#include "platform/FileFacts.h"
#include "platform/FolderTreeModel.h"
#include "platform/NativePath.h"
#include "platform/testing/NativeNamedTree.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <cstdio>

namespace {

using LoadIMGSelectionTest = BrowserFixture;

// The back colour a marked cell takes, compared as a raw value.
constexpr quint32 yellow = 0xFFFF;

// Both the colour and the inset bevel must hold; a cell with only one of them counts as unmarked.
bool marked(const LoadIMG &browser, int cell)
{
    return browser.SSPanel3[cell]->backColor() == yellow
           && browser.SSPanel3[cell]->bevelOuter() == ThreeDPanel::Bevel::Inset;
}

TEST_F(LoadIMGSelectionTest, SelectionSpansPagesAndDrivesTheFileCommands)
{
    writeSits(15);
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_FALSE(browser.Command8->isEnabled());
        // Marks cells 0 and 2. The last click alone sets gClickedPath and gClickedName.
        leftClick(browser, 0);
        leftClick(browser, 2);
        EXPECT_TRUE(marked(browser, 0));
        EXPECT_FALSE(marked(browser, 1));
        EXPECT_TRUE(browser.Command8->isEnabled() && browser.Command9->isEnabled() && browser.Command10->isEnabled());
        EXPECT_EQ(state.gClickedPath, images + "IMG002.SIT");
        EXPECT_EQ(state.gClickedName, "IMG002.SIT");
        // Command5 turns to the next page, where cell 0 is another file and carries no mark.
        // Command3 below returns to page one, where both earlier marks are back, making three
        // files selected.
        browser.Command5->click();
        EXPECT_FALSE(marked(browser, 0));
        leftClick(browser, 4);
        EXPECT_TRUE(marked(browser, 4));
        browser.Command3->click();
        EXPECT_TRUE(marked(browser, 0));
        EXPECT_TRUE(marked(browser, 2));
        EXPECT_EQ(browser.File1->selectedCount(), 3);
        leftClick(browser, 2); // a second click takes the mark away
        EXPECT_FALSE(marked(browser, 2));
        EXPECT_EQ(browser.SSPanel3[2]->bevelOuter(), ThreeDPanel::Bevel::Raised);
        // The first argument is the cell and the second the button.
        browser.SSPanel3_MouseDown(0, 2); // the right button leaves the mark alone
        EXPECT_TRUE(marked(browser, 0));
        // Hides the pop-up the right click opened so it does not stay up for the rest of the test.
        frame->mnuPopUp->hide();

        // Source and target the same folder: only Delete follows the selection.
        browser.Dir2->setPath(images);
        // The commands are re-evaluated only when CheckTransfer runs after the target changes.
        browser.CheckTransfer();
        EXPECT_FALSE(browser.Command8->isEnabled());
        EXPECT_FALSE(browser.Command9->isEnabled());
        EXPECT_TRUE(browser.Command10->isEnabled());

        // Command12 clears the selection. Command11 selects every file on all pages, giving 15
        // rather than the ten visible cells.
        browser.Command12->click();
        EXPECT_TRUE(browser.File1->selectedCount() == 0);
        EXPECT_FALSE(browser.Command10->isEnabled());
        browser.Command11->click();
        EXPECT_EQ(browser.File1->selectedCount(), 15);
        EXPECT_EQ(state.gClickedName, "IMG009.SIT"); // the last visible cell
        browser.Command2_Click();
    });
}

TEST_F(LoadIMGSelectionTest, LoadHandsTheClickedImageToTheFrameAndRemembersFolderAndPage)
{
    writeSits(25);
    showFrame();
    struct Case
    {
        // Index chosen in Combo2.
        int type;
        // Zero-based page the frame stores on Load.
        int rememberedPage;
    };
    // The same cell on the same third page is clicked both times. With type 4 the browser stores
    // page 2; with type 0 it stores page 0.
    for (const Case &c : {Case{4, 2}, Case{0, 0}}) {
        // Cleared so the check below proves that this run stored the folder.
        state.gBrowserFolder.clear();
        browse([&](LoadIMG &browser) {
            browser.Combo2->setCurrentIndex(c.type);
            browser.Combo1->setCurrentIndex(3);
            browser.Command6->click();
            leftClick(browser, 1);
            browser.Command1->click();
        });
        EXPECT_EQ(state.image.gImagePath, images + "IMG021.SIT");
        EXPECT_EQ(state.image.gImageName, "IMG021.SIT");
        EXPECT_EQ(state.image.gImageWidth, 320); // opened in the view
        EXPECT_EQ(state.gBrowserFolder, images);
        EXPECT_EQ(state.gBrowserPage, c.rememberedPage);
        EXPECT_EQ(frame->Combo1->currentIndex(), 3);
        // The state is 0 after Load, where a browser left open reads 99.
        EXPECT_EQ(state.gBrowserState, 0);
        EXPECT_FALSE(state.gOpenBusy);
        browse([&](LoadIMG &browser) {
            // currentPage counts from 1, hence the + 1 against the stored zero-based page.
            EXPECT_EQ(browser.currentPage(), c.rememberedPage + 1);
            browser.Command2_Click();
        });
    }
}

TEST_F(LoadIMGSelectionTest, DoubleClickAndThePopUpLoadOpenTheirCell)
{
    writeSits(12);
    showFrame();
    // The double click loads cell 3 and ends this browse; the next one opens afresh on page one.
    browse([&](LoadIMG &browser) { browser.Picbuf3_DblClick(3); });
    EXPECT_EQ(state.image.gImagePath, images + "IMG003.SIT");

    browse([&](LoadIMG &browser) {
        browser.Command5->click();
        // Right click on cell 1 of page two: gPopupSlot is the cell and gPopupItem the file's
        // index across pages, 10 + 1 = 11.
        browser.SSPanel3_MouseDown(1, 2);
        EXPECT_EQ(state.gPopupSlot, 1);
        EXPECT_EQ(state.gPopupItem, 11);
        EXPECT_TRUE(frame->mnuPopUp->isVisible());
        frame->mnuPULoad->trigger();
    });
    EXPECT_EQ(state.image.gImagePath, images + "IMG011.SIT");
    EXPECT_EQ(state.image.gImageName, "IMG011.SIT");
}

// A name in Latin-1 bytes: its cell shows the name as best it can and its thumbnail, Load
// opens the file that is there, and Copy copies it.
TEST_F(LoadIMGSelectionTest, ANameThatIsNotUtf8IsShownLoadedAndCopied)
{
    const QString name = NativePath::decode("K\xfchl.SIT");
    const NativeNamedTree inImages(NativePath::encode(images + name));
    const NativeNamedTree inTarget(NativePath::encode(target + name));
    writeSit("plain.SIT");
    // ::rename takes the raw native bytes, so Qt's file name encoding never touches the name.
    ASSERT_EQ(::rename(QFile::encodeName(images + "plain.SIT").constData(), NativePath::encode(images + name).constData()), 0);
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_EQ(captions(browser), QStringList{name});
        EXPECT_FALSE(browser.Picbuf3[0]->Picture().IsEmpty());
        // Selects all, then copies; the single copied file is reported in the message.
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt("1 Files Copied to").withTitle("Copy Results");
        browser.Command8_Click();
        leftClick(browser, 0);
        browser.Command1->click();
    });
    // Compared as bytes, so the file opened is the one whose native name holds exactly those
    // bytes.
    EXPECT_EQ(NativePath::encode(state.image.gImagePath), QFile::encodeName(images) + "K\xfchl.SIT");
    EXPECT_EQ(state.image.gImageWidth, 320);
    // Equal sizes show the copy reached the target under the same name.
    EXPECT_EQ(FileFacts::size(target + name), FileFacts::size(images + name));
}

TEST_F(LoadIMGSelectionTest, LoadWithoutAClickOrOfAVanishedFileKeepsTheBrowserOpen)
{
    writeSits(2);
    showFrame();
    browse([&](LoadIMG &browser) {
        // Load with nothing clicked keeps the browser open, so the state stays 99.
        browser.Command1->click();
        EXPECT_EQ(state.gBrowserState, 99);
        leftClick(browser, 0);
        // The clicked file is removed before Load, so Load must show the missing-file message and
        // stay open.
        QFile::remove(images + "IMG000.SIT");
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt("no longer exists");
        browser.Command1->click();
        EXPECT_EQ(state.gBrowserState, 99);
        browser.Command2_Click();
    });
    // Neither Load opened an image.
    EXPECT_FALSE(state.image.isOpen());
}

// The thumbnails are read into the browser's own pictures: closing without a choice leaves
// the current image, its temperatures and the palette exactly as they were.
TEST_F(LoadIMGSelectionTest, BrowsingLeavesTheCurrentImageAsItWas)
{
    const QString current = writeSit("current.sit", 25);
    Tmp2617FileSpec small;
    Tmp2617Writer::writeFile(images + "small.tmp", small);
    writeSit("other.sit", 45);
    showFrame();
    // Opens current.sit in the view as startup does: the start file, the view's activation, then
    // the frame's timer.
    state.gStartFile = current;
    frame->viewPict()->Form_Activate();
    frame->Timer1_Timer();
    ASSERT_EQ(state.image.gImagePath, current);
    // Snapshots taken before browsing; each of the three ways of closing is checked against them.
    const CurrentImage before = state.image;
    const auto palette = state.gPalette;
    const QImage shown = frame->viewPict()->Picbuf1->Picture().PictureObject();

    for (const char *way : {"Close", "Escape", "close box"}) {
        browse([&](LoadIMG &browser) {
            browser.Combo2->setCurrentIndex(0);
            browser.Combo1->setCurrentIndex(0);
            ASSERT_EQ(captions(browser).size(), 3);
            if (QLatin1String(way) == QLatin1String("Close"))
                browser.Command2->click();
            else if (QLatin1String(way) == QLatin1String("Escape"))
                QTest::keyClick(&browser, Qt::Key_Escape);
            else
                browser.close();
            // The state is -1 while the close is under way and 0 once browse has returned.
            EXPECT_EQ(state.gBrowserState, -1) << way;
        });
        EXPECT_EQ(state.gBrowserState, 0) << way;
        EXPECT_FALSE(state.gOpenBusy || state.gLoading || state.gBusy) << way;
        EXPECT_EQ(state.image.gImagePath, before.gImagePath);
        EXPECT_EQ(state.image.gTemps, before.gTemps) << way;
        EXPECT_EQ(state.image.gImageWidth, before.gImageWidth);
        EXPECT_EQ(state.image.gImageHeight, before.gImageHeight);
        EXPECT_EQ(state.image.gLevel, before.gLevel);
        EXPECT_EQ(state.image.gSitHeader.bytes, before.gSitHeader.bytes);
        EXPECT_EQ(state.gPalette, palette);
        EXPECT_EQ(frame->viewPict()->Picbuf1->Picture().PictureObject(), shown);
    }
}

TEST_F(LoadIMGSelectionTest, EveryKindShowsItsCellAndBrokenFilesShowBlankCells)
{
    writeSit("a.sit");
    SitAttachmentSpec withNote;
    withNote.note = SoundNoteWriter::buildNote({8000, SoundNoteWriter::toneSamples(100), {}, "/IF"});
    SitAttachmentWriter::writeFile(images + "b_note.sit", SitAttachmentWriter::buildFile(withNote));
    Tmp2617Writer::writeFile(images + "c.tmp", Tmp2617FileSpec{});
    SitFileContents cut;
    // A declared length far beyond what is written, so this file is listed but shows no picture.
    cut.length = 100000;
    SitWriter::writeFile(images + "d_cut.sit", cut);
    // Arbitrary bytes under an image extension: listed, with a blank cell.
    SitAttachmentWriter::writeFile(images + "e_noise.bmp", QByteArray(3000, 'x'));
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_EQ(captions(browser), QStringList({"a.sit", "b_note.sit", "c.tmp", "d_cut.sit", "e_noise.bmp"}));
        // Only the three valid files show a picture.
        const bool pictured[] = {true, true, true, false, false};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(!browser.Picbuf3[i]->Picture().IsEmpty(), pictured[i]) << i;
        EXPECT_EQ(browser.txtEmiss[0]->text(), "0.95");
        EXPECT_EQ(browser.txtDate[0]->text(), "3/05/2007");
        EXPECT_EQ(browser.SSPanel3[0]->tag(), "None");
        EXPECT_EQ(browser.Picbuf3[0]->Tag(), "None");
        EXPECT_FALSE(browser.Image1[0]->isVisibleTo(&browser));
        // The note is inside the file, so the cell's kind is InFile, its label reads SIT and the
        // note icon shows.
        EXPECT_EQ(browser.CellSoundKinds[1], CellSoundKind::InFile);
        EXPECT_EQ(browser.txtSound[1]->text(), "SIT");
        EXPECT_TRUE(browser.Image1[1]->isVisibleTo(&browser));
        EXPECT_EQ(browser.SSPanel3[1]->foreColor(), 0xFF0000u);
        EXPECT_EQ(browser.SSPanel3[1]->alignment(), ThreeDPanel::Alignment::LeftBottom);
        // The cut file gets neither emissivity nor tag.
        EXPECT_TRUE(browser.txtEmiss[3]->text().isEmpty());
        EXPECT_TRUE(browser.SSPanel3[3]->tag().isEmpty());

        // The play entry of the cell menu follows the cell's sound note.
        browser.SSPanel3_MouseDown(0, 2);
        EXPECT_FALSE(frame->mnuPUPlaysound->isEnabled());
        frame->mnuPopUp->hide();
        browser.Image1_Click(1);
        EXPECT_TRUE(frame->mnuPUPlaysound->isEnabled());
        frame->mnuPopUp->hide();

        // A palette choice colours the bar and every cell.
        browser.Combo1->setCurrentIndex(0);
        // Each palette choice must reach the cell pictures and PicBuf1; entries 255 and 200 are
        // sampled.
        EXPECT_EQ(browser.Picbuf3[0]->Picture().GetPaletteEntry(255), state.gPalettes[0][255]);
        browser.Combo1->setCurrentIndex(10);
        EXPECT_EQ(browser.Picbuf3[2]->Picture().GetPaletteEntry(200), state.gPalettes[10][200]);
        EXPECT_EQ(browser.PicBuf1->Picture().GetPaletteEntry(200), state.gPalettes[10][200]);
        browser.Command2_Click();
    });
}

TEST_F(LoadIMGSelectionTest, ImageInfoOfTheCellUnderThePopUpAndTheBrowserStaysOpen)
{
    writeSit("a.sit");
    Tmp2617Writer::writeFile(images + "b.tmp", Tmp2617FileSpec{});
    showFrame();
    browse([&](LoadIMG &browser) {
        // The right click on cell 1 makes b.tmp the pop-up's file; hiding the menu keeps that
        // choice for mnuPUInfo.
        browser.SSPanel3_MouseDown(1, 2);
        frame->mnuPopUp->hide();
        dialogs.handleWindow(QStringLiteral("frmImageInfo"), [&](QObject &window) {
            auto &info = dynamic_cast<frmImageInfo &>(window);
            EXPECT_EQ(info.lblFilename->text(), images + "b.tmp");
            EXPECT_EQ(info.lblSize->text(), "255 x 207 Pixels");
            EXPECT_EQ(info.lblEmissivity->text(), "0.95");
        });
        frame->mnuPUInfo->trigger();
        EXPECT_EQ(state.gBrowserState, 99);
        browser.Command2_Click();
    });
    // After closing, the frame no longer holds the browser's cells.
    EXPECT_EQ(frame->thumbnailCells(), nullptr);
}

TEST_F(LoadIMGSelectionTest, FolderMenuMakesAndRenamesTargetFolders)
{
    showFrame();
    browse([&](LoadIMG &browser) {
        dialogs.type("NEW").withTitle("New Folder").withPrompt("Enter New Folder Name");
        frame->mnuCreateFolder->trigger();
        // The new folder becomes the target, given with a trailing slash.
        EXPECT_EQ(browser.Dir2->Path(), target + "NEW/");
        EXPECT_TRUE(QDir(target + "NEW").exists());

        // A name with parent steps makes no folder and leaves the target unchanged.
        dialogs.type("../../escape");
        frame->mnuCreateFolder->trigger();
        EXPECT_EQ(browser.Dir2->Path(), target + "NEW/");

        dialogs.type("RENAMED").withTitle("Rename " + target + "NEW/");
        frame->mnuRename->trigger();
        EXPECT_EQ(browser.Dir2->Path(), target + "RENAMED/");
        EXPECT_EQ(browser.Dir1->Path(), images);

        QDir(target).mkdir("TAKEN");
        dialogs.type("TAKEN");
        // Renaming onto a name that already exists fails with a message and keeps RENAMED.
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt("Cannot Rename Folder");
        frame->mnuRename->trigger();
        EXPECT_TRUE(QDir(target + "RENAMED").exists());

        // Source and target the same folder: both follow the new name.
        browser.Dir2->setPath(images);
        dialogs.type("photos");
        frame->mnuRename->trigger();
        // photos lies beside images in the fixture's folder, so renaming the shared folder moves
        // both lists.
        const QString photos = folder.filePath("photos/");
        EXPECT_EQ(browser.Dir2->Path(), photos);
        EXPECT_EQ(browser.Dir1->Path(), photos);
        EXPECT_EQ(browser.sourceFolder(), photos);

        browser.Dir2->setPath("/");
        // The root cannot be renamed; only the message is expected.
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt("Cannot Rename Root Folder");
        frame->mnuRename->trigger();
        browser.Command2_Click();
    });
}

// A right click over another row of the target list leaves the target where it was: the
// pop-up's Create Folder makes the folder in the chosen target.
TEST_F(LoadIMGSelectionTest, TheFolderMenuActsOnTheChosenTargetNotTheRowUnderThePointer)
{
    QDir(target).mkdir("Ziel3");
    QDir(target).mkdir("out3");
    showFrame();
    browse([&](LoadIMG &browser) {
        // Shown so the tree lays out its rows and visualRect becomes valid.
        browser.show();
        browser.Dir2->setPlace(target);
        browser.Dir2->setPath(target + "Ziel3");
        auto *model = qobject_cast<FolderTreeModel *>(browser.Dir2->model());
        const QModelIndex out3 = model->indexOf(target + "out3");
        // Waits up to 20 seconds for the out3 row to be laid out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser.Dir2->visualRect(out3).isValid(); }, 20000));
        const QPoint onOut3 = browser.Dir2->visualRect(out3).center();
        // A real press and release on the out3 row, so the view's own mouse handling runs.
        QTest::mousePress(browser.Dir2->viewport(), Qt::RightButton, {}, onOut3);
        QTest::mouseRelease(browser.Dir2->viewport(), Qt::RightButton, {}, onOut3);
        EXPECT_EQ(browser.Dir2->Path(), target + "Ziel3/");
        dialogs.type("made").withTitle("New Folder");
        frame->mnuCreateFolder->trigger();
        EXPECT_TRUE(QDir(target + "Ziel3/made").exists());
        EXPECT_FALSE(QDir(target + "out3/made").exists());
        browser.Command2_Click();
    });
}

// Renaming a target folder that holds the source folder takes the source list along.
TEST_F(LoadIMGSelectionTest, TheSourceListFollowsTheRenameOfAFolderAboveIt)
{
    const QString site = folder.filePath("survey/site/");
    QDir().mkpath(site);
    state.gSourcePath = site;
    // The ../ leads from images into survey/site, so the file lands in the source folder.
    writeSit("../survey/site/IMG000.SIT");
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Dir2->setPath(folder.filePath("survey"));
        dialogs.type("survey2024");
        frame->mnuRename->trigger();
        const QString moved = folder.filePath("survey2024/site/");
        EXPECT_EQ(browser.Dir1->Path(), moved);
        EXPECT_EQ(browser.sourceFolder(), moved);
        // The renamed source folder still lists its one file.
        EXPECT_EQ(browser.File1->count(), 1);
        browser.Command2_Click();
    });
}

} // namespace
