#include "BrowserFixture.h"

#include "platform/FileFacts.h"
#include "platform/testing/ActionAtFileSync.h"
#include "platform/testing/FakeWaveDevice.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QMenu>
#include <QMouseEvent>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Copy, Transfer and Delete as the user meets them: questions, summaries and the list after.
namespace {

using LoadIMGFileCommandsTest = BrowserFixture;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString lineBreak = QStringLiteral("\r\n");

TEST_F(LoadIMGFileCommandsTest, CopySkipsAnAnsweredNoAndCountsTheRest)
{
    writeSits(3);
    QFile existing(target + "IMG001.SIT");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::No)
            .withPrompt("Target File: " + target + "IMG001.SIT Already Exists." + lineBreak
                        + "Would You Like To Replace The Existing File?")
            .withButtons(MsgBoxButtons::YesNoCancel);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("2 Files Copied to " + target.chopped(1))
            .withTitle("Copy Results")
            .withIcon(MsgBoxIcon::Information);
        browser.Command8_Click();
        EXPECT_FALSE(browser.SSPanel5->isVisible());
        EXPECT_EQ(browser.SSPanel6->floodPercent(), 0);
        EXPECT_EQ(browser.File1->count(), 3);
    });
    EXPECT_EQ(readAll(target + "IMG001.SIT"), QByteArray("kept"));
    for (const char *name : {"IMG000.SIT", "IMG002.SIT"})
        EXPECT_EQ(readAll(target + name), readAll(images + name)) << name;
}

// A folder under an image's name in the target is never offered for replacing: copying or
// moving that image fails at once, saying so, and the other images go on when the user asks
// for it; the folder and the image stay as they were.
TEST_F(LoadIMGFileCommandsTest, AFolderUnderTheTargetNameFailsThatFileAtOnce)
{
    writeSits(3);
    ASSERT_TRUE(QDir().mkpath(target + "IMG001.SIT"));
    showFrame();
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "transfer" : "copy");
        for (const char *copied : {"IMG000.SIT", "IMG002.SIT"})
            QFile::remove(target + copied);
        browse([&](LoadIMG &browser) {
            browser.Command11_Click();
            dialogs.answer(MsgBoxAnswer::Yes)
                .withPrompt(QString(move ? "Error Transfering File" : "Error Copying File") + lineBreak + lineBreak
                            + "Source: " + images + "IMG001.SIT" + lineBreak + "Target: " + target + "IMG001.SIT"
                            + lineBreak + "Error: a folder of this name stands in its place" + lineBreak + lineBreak
                            + (move ? "Do you wish to continue Transferring?" : "Do you wish to continue copying?"))
                .withButtons(MsgBoxButtons::YesNo);
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt(QString(move ? "2 Files Transferred to " : "2 Files Copied to ") + target.chopped(1));
            move ? browser.Command9_Click() : browser.Command8_Click();
        });
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_TRUE(QFileInfo(target + "IMG001.SIT").isDir());
        EXPECT_TRUE(QFileInfo(images + "IMG001.SIT").isFile());
        EXPECT_TRUE(QFileInfo(target + "IMG002.SIT").isFile());
    }
}

TEST_F(LoadIMGFileCommandsTest, TheSameFolderThroughALinkIsRefused)
{
    writeSits(2);
    const QString link = folder.filePath("link");
    ASSERT_TRUE(QFile::link(QDir(images).absolutePath(), link));
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Command11_Click();
        browser.Dir2->setPath(link);
        browser.CheckTransfer();
        EXPECT_FALSE(browser.Command8->isEnabled());
        for (bool move : {false, true}) {
            const QString abort = move ? "Abort Transfer" : "Abort Copy";
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt(abort + lineBreak + lineBreak + "Source Directory = Target Directory")
                .withTitle(abort)
                .withIcon(MsgBoxIcon::Critical);
            move ? browser.Command9_Click() : browser.Command8_Click();
            EXPECT_FALSE(browser.SSPanel5->isVisible());
        }
    });
    EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), 2);
}

TEST_F(LoadIMGFileCommandsTest, TransferAndDeleteEmptyTheListAndReport)
{
    writeSits(2);
    writeSit("IMG009.SIT");
    QFile::setPermissions(images + "IMG009.SIT", QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const QByteArray first = readAll(images + "IMG000.SIT");
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Yes)
            .withPrompt("Error Transfering File" + lineBreak + lineBreak + "Source: " + images + "IMG009.SIT")
            .withTitle("Transfer File Error");
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt("2 Files Transferred to " + target.chopped(1)).withTitle("Transfer Results");
        browser.Command9_Click();
        ASSERT_EQ(browser.File1->count(), 1); // the read-only image stays
        EXPECT_TRUE(browser.File1->selectedCount() == 0);

        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Yes)
            .withPrompt("Are you sure you wish to delete" + lineBreak + "the selected images from " + images)
            .withTitle("Delete Images");
        dialogs.answer(MsgBoxAnswer::Yes).withPrompt("Error Deleting File").withTitle("Delete File Error");
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt("0 Files Deleted From " + images).withTitle("Delete Results");
        browser.Command10_Click();
        EXPECT_EQ(browser.File1->count(), 1);
    });
    EXPECT_EQ(readAll(target + "IMG000.SIT"), first);
    EXPECT_FALSE(QFile::exists(images + "IMG000.SIT"));
    EXPECT_TRUE(QFile::exists(images + "IMG009.SIT"));
    EXPECT_FALSE(QFile::exists(target + "IMG009.SIT"));
}

// A separate note that the image's format cannot take stays behind, and the summary says so.
TEST_F(LoadIMGFileCommandsTest, TheTransferSummaryNamesTheNotesLeftBehind)
{
    SoundNoteSpec note;
    note.samples = SoundNoteWriter::toneSamples(100);
    SitAttachmentSpec newer;
    newer.id = "PYRL 3.20 ";
    newer.soundPos = "VOICE001";
    newer.soundKind = "SND";
    ASSERT_TRUE(SitAttachmentWriter::writeFile(images + "IMG001.SIT", SitAttachmentWriter::buildFile(newer)));
    ASSERT_TRUE(SitAttachmentWriter::writeFile(images + "VOICE001.SND", SoundNoteWriter::buildNote(note)));
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("1 Files Transferred to " + target.chopped(1) + lineBreak + lineBreak
                        + "These sound notes could not be saved into their images and stay in the source folder:"
                        + lineBreak + "VOICE001.SND")
            .withTitle("Transfer Results");
        browser.Command9_Click();
    });
    EXPECT_TRUE(QFile::exists(images + "VOICE001.SND"));
    EXPECT_TRUE(QFile::exists(target + "IMG001.SIT"));
}

// An older image naming its note NOTE0001.SND (or the note stem.SND), and the note beside it.
void writeImageAndNote(const QString &folder, const QString &name, const QByteArray &noteBytes = {},
                       const QByteArray &id = "PYRL 3.00 ", const QByteArray &stem = "NOTE0001")
{
    SitAttachmentSpec older;
    older.id = id;
    older.soundPos = stem;
    older.soundKind = "SND";
    ASSERT_TRUE(SitAttachmentWriter::writeFile(folder + name, SitAttachmentWriter::buildFile(older)));
    SoundNoteSpec note;
    note.samples = SoundNoteWriter::toneSamples(100);
    ASSERT_TRUE(SitAttachmentWriter::writeFile(folder + stem + ".SND",
                                               noteBytes.isNull() ? SoundNoteWriter::buildNote(note) : noteBytes));
}

// Another file moved over the name, as another program replaces a file.
void replaceWith(const QString &path, const QByteArray &bytes)
{
    const QString other = path + ".other";
    ASSERT_TRUE(SitAttachmentWriter::writeFile(other, bytes));
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
}

// A link alone selected and deleted goes as a link: the image it leads to keeps its note, in
// its own folder as in the link's. Of two images naming one note, the one deleted leaves the
// note to the other, and the summary says so.
TEST_F(LoadIMGFileCommandsTest, DeleteLeavesTheNoteOfAnImageThatStays)
{
    writeImageAndNote(images, "O.SIT");
    const QByteArray image = readAll(images + "O.SIT");
    const QByteArray note = readAll(images + "NOTE0001.SND");
    ASSERT_TRUE(QFile::link(images + "O.SIT", images + "L.SIT"));
    ASSERT_TRUE(QFile::copy(images + "O.SIT", images + "P.SIT"));
    // No image of the link's folder names the note of this link's image: only the link rule
    // keeps it.
    const QString elsewhere = folder.filePath("elsewhere/");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    SoundNoteSpec otherSound;
    otherSound.samples = SoundNoteWriter::toneSamples(90);
    writeImageAndNote(elsewhere, "Q.SIT", SoundNoteWriter::buildNote(otherSound));
    const QByteArray elsewhereNote = readAll(elsewhere + "NOTE0001.SND");
    ASSERT_TRUE(QFile::link(elsewhere + "Q.SIT", images + "K.SIT"));
    showFrame();
    browse([&](LoadIMG &browser) {
        const std::pair<const char *, QString> deletions[] = {
            {"K.SIT", QString()},
            {"L.SIT", QString()},
            {"O.SIT", lineBreak + lineBreak + "These images were deleted; their sound notes stay, as other images name "
                          "them:" + lineBreak + "O.SIT: NOTE0001.SND"},
        };
        for (const auto &[name, kept] : deletions) {
            ASSERT_EQ(browser.File1->name(0), name);
            browser.SSPanel3_MouseDown(0, 1);
            ASSERT_EQ(browser.File1->selectedCount(), 1);
            dialogs.answer(MsgBoxAnswer::Yes).withTitle("Delete Images");
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt("1 Files Deleted From " + images + kept)
                .withTitle("Delete Results")
                .withIcon(MsgBoxIcon::Information);
            browser.Command10_Click();
            EXPECT_EQ(dialogs.pendingCount(), 0);
            EXPECT_EQ(dialogs.shown().last().prompt, "1 Files Deleted From " + images + kept) << name;
            EXPECT_EQ(readAll(images + "NOTE0001.SND"), note) << name; // P.SIT names it still
            EXPECT_EQ(readAll(elsewhere + "NOTE0001.SND"), elsewhereNote) << name;
        }
        EXPECT_EQ(browser.File1->count(), 1);
    });
    EXPECT_FALSE(QFileInfo::exists(images + "L.SIT"));
    EXPECT_FALSE(QFileInfo::exists(images + "O.SIT"));
    EXPECT_EQ(readAll(images + "P.SIT"), image);
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "Q.SIT"));
}

// Two images naming a note whose letters are lower case on the disk, deleted together: the
// note goes with the second, and the summary says it stayed for the first.
TEST_F(LoadIMGFileCommandsTest, ANoteNamedByTwoDeletedImagesGoesWithTheLast)
{
    writeImageAndNote(images, "A.SIT");
    ASSERT_TRUE(QFile::copy(images + "A.SIT", images + "B.SIT"));
    ASSERT_TRUE(QFile::rename(images + "NOTE0001.SND", images + "note0001.snd"));
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Yes).withTitle("Delete Images");
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("2 Files Deleted From " + images + lineBreak + lineBreak
                        + "These images were deleted; their sound notes stay, as other images name them:" + lineBreak
                        + "A.SIT: note0001.snd")
            .withIcon(MsgBoxIcon::Information);
        browser.Command10_Click();
        EXPECT_EQ(browser.File1->count(), 0);
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_TRUE(QDir(images).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A file a header names that is no camera sound note (here another image) is no note: the
// image is moved or deleted alone, its summary names no note, and the other image stays.
TEST_F(LoadIMGFileCommandsTest, AHeaderNamingAnotherImageLeavesThatImageAlone)
{
    SitAttachmentSpec naming;
    naming.id = "PYRL 3.00 ";
    naming.soundPos = "IMG00002";
    naming.soundKind = "SIT";
    const QByteArray first = SitAttachmentWriter::buildFile(naming);
    writeSit("IMG00002.SIT");
    const QByteArray second = readAll(images + "IMG00002.SIT");
    showFrame();
    for (const bool move : {true, false}) {
        SCOPED_TRACE(move ? "transfer" : "delete");
        ASSERT_TRUE(SitAttachmentWriter::writeFile(images + "IMG00001.SIT", first));
        browse([&](LoadIMG &browser) {
            ASSERT_EQ(browser.File1->name(0), "IMG00001.SIT");
            browser.SSPanel3_MouseDown(0, 1);
            if (move) {
                dialogs.answer(MsgBoxAnswer::Ok)
                    .withPrompt("1 Files Transferred to " + target.chopped(1))
                    .withIcon(MsgBoxIcon::Information);
                browser.Command9_Click();
            } else {
                dialogs.answer(MsgBoxAnswer::Yes).withTitle("Delete Images");
                dialogs.answer(MsgBoxAnswer::Ok)
                    .withPrompt("1 Files Deleted From " + images)
                    .withIcon(MsgBoxIcon::Information);
                browser.Command10_Click();
            }
            EXPECT_EQ(dialogs.shown().last().prompt,
                      move ? "1 Files Transferred to " + target.chopped(1) : "1 Files Deleted From " + images);
            browser.Command2_Click();
        });
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(images + "IMG00001.SIT"));
        EXPECT_EQ(readAll(images + "IMG00002.SIT"), second);
    }
    EXPECT_EQ(readAll(target + "IMG00001.SIT"), first);
}

// A target name that is a link to the image's own note: a move replaces the link with the
// image, its note saved into it; a copy, which writes through links, is refused and says why.
TEST_F(LoadIMGFileCommandsTest, ALinkAtTheTargetToTheImagesNoteNeverTakesTheCopy)
{
    writeImageAndNote(images, "A.SIT");
    const QByteArray image = readAll(images + "A.SIT");
    const QByteArray note = readAll(images + "NOTE0001.SND");
    ASSERT_TRUE(QFile::link(images + "NOTE0001.SND", target + "A.SIT"));
    const QString question = "Target File: " + target + "A.SIT Already Exists." + lineBreak
                             + "Would You Like To Replace The Existing File?";
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Yes).withPrompt(question);
        dialogs.answer(MsgBoxAnswer::No)
            .withPrompt("Error Copying File" + lineBreak + lineBreak + "Source: " + images + "A.SIT" + lineBreak
                        + "Target: " + target + "A.SIT" + lineBreak
                        + "Error: The target leads to a file of the selection or to the sound note of one of its "
                          "images." + lineBreak + lineBreak + "Do you wish to continue copying?")
            .withTitle("Copy File Error");
        browser.Command8_Click();
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_EQ(readAll(images + "NOTE0001.SND"), note);
        EXPECT_TRUE(FileFacts::isLink(target + "A.SIT"));

        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Yes).withPrompt(question);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("1 Files Transferred to " + target.chopped(1))
            .withIcon(MsgBoxIcon::Information);
        browser.Command9_Click();
        EXPECT_EQ(dialogs.shown().last().prompt, "1 Files Transferred to " + target.chopped(1));
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_FALSE(FileFacts::isLink(target + "A.SIT"));
    const QByteArray moved = readAll(target + "A.SIT");
    EXPECT_EQ(moved.left(108), image.left(108));
    EXPECT_EQ(moved.mid(108, 11), "00156161WAV");
    EXPECT_GT(moved.size(), image.size());
    EXPECT_TRUE(QDir(images).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// An image replaced while the delete question is shown is not deleted: the file put there
// stays, and the error says the file changed. One replaced while its move's copy is written
// is not deleted either: the copy of the image chosen stays in the target, and the error says
// so too.
TEST_F(LoadIMGFileCommandsTest, AnImageReplacedMeanwhileIsNeitherDeletedNorMovedAway)
{
    writeSits(2);
    const QByteArray chosen = readAll(images + "IMG000.SIT");
    const QString changed = "Error: The file has changed since it was opened.";
    showFrame();
    WatchingDialogs watching;
    watching.handleWindow(QStringLiteral("LoadIMG"), [&](QObject &window) {
        auto &browser = static_cast<LoadIMG &>(window);
        browser.Form_Activate();
        browser.Command11_Click();
        watching.onMessage = [&] {
            watching.onMessage = nullptr;
            replaceWith(images + "IMG000.SIT", "random bytes");
        };
        watching.answer(MsgBoxAnswer::Yes).withTitle("Delete Images");
        watching.answer(MsgBoxAnswer::Yes)
            .withPrompt("Error Deleting File" + lineBreak + lineBreak + "Source: " + images + "IMG000.SIT" + lineBreak
                        + changed + lineBreak + lineBreak + "Do you wish to continue Deleting?");
        watching.answer(MsgBoxAnswer::Ok).withPrompt("1 Files Deleted From " + images);
        browser.Command10_Click();
        EXPECT_EQ(readAll(images + "IMG000.SIT"), "random bytes");
        EXPECT_FALSE(QFileInfo::exists(images + "IMG001.SIT"));

        ASSERT_TRUE(SitAttachmentWriter::writeFile(images + "IMG000.SIT", chosen));
        browser.Dir1_Change();
        browser.Command11_Click();
        watching.answer(MsgBoxAnswer::No)
            .withPrompt("Error Transfering File" + lineBreak + lineBreak + "Source: " + images + "IMG000.SIT" + lineBreak
                        + "Target: " + target + "IMG000.SIT" + lineBreak + changed + lineBreak
                        + "The copy in the target folder is complete and stays there." + lineBreak + lineBreak
                        + "Do you wish to continue Transferring?")
            .withTitle("Transfer File Error");
        {
            const ActionAtFileSync meanwhile([&] { replaceWith(images + "IMG000.SIT", "put there meanwhile"); });
            browser.Command9_Click();
        }
        browser.Command2_Click();
    });
    frame->mnuLoadThumb_Click();
    EXPECT_EQ(watching.pendingCount(), 0);
    EXPECT_EQ(readAll(images + "IMG000.SIT"), "put there meanwhile");
    EXPECT_EQ(readAll(target + "IMG000.SIT"), chosen);
}

// Clicks on the cells that reach the browser only as a command starts (the second click of a
// double click on the delete question landing on a cell beneath it, a cell clicked just after
// Copy) change nothing of what the command acts on: the images chosen, each under its own
// name, and only they.
TEST_F(LoadIMGFileCommandsTest, CellsClickedAsACommandStartsChangeNotTheImagesItActsOn)
{
    struct Case
    {
        const char *what;
        bool remove; // Delete, else Copy
        QList<int> chosen;
        QList<int> clickedMeanwhile;
        QStringList stayInSource;
        QStringList inTarget;
    };
    const Case cases[] = {
        {"delete, a chosen cell clicked off", true, {0, 1}, {0}, {"IMG002.SIT"}, {}},
        {"copy, the chosen cell clicked off and another on", false, {0}, {0, 1},
         {"IMG000.SIT", "IMG001.SIT", "IMG002.SIT"}, {"IMG000.SIT"}},
        {"copy, another cell clicked on", false, {0}, {1}, {"IMG000.SIT", "IMG001.SIT", "IMG002.SIT"}, {"IMG000.SIT"}},
        {"delete, another cell clicked on", true, {0, 1}, {2}, {"IMG002.SIT"}, {}},
    };
    showFrame();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &place : {images, target}) {
            ASSERT_TRUE(QDir(place).removeRecursively());
            ASSERT_TRUE(QDir().mkpath(place));
        }
        writeSits(3);
        const QString summary = c.remove ? QString::number(c.chosen.size()) + " Files Deleted From " + images
                                         : QString::number(c.chosen.size()) + " Files Copied to " + target.chopped(1);
        browse([&](LoadIMG &browser) {
            for (const int cell : c.chosen)
                leftClick(browser, cell);
            for (const int cell : c.clickedMeanwhile) {
                const QPointF inside(browser.SSPanel3[cell]->width() / 2.0, 4);
                QCoreApplication::postEvent(browser.SSPanel3[cell],
                                            new QMouseEvent(QEvent::MouseButtonPress, inside,
                                                            browser.SSPanel3[cell]->mapToGlobal(inside), Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
            }
            if (c.remove)
                dialogs.answer(MsgBoxAnswer::Yes).withTitle("Delete Images");
            dialogs.answer(MsgBoxAnswer::Ok).withPrompt(summary);
            c.remove ? browser.Command10_Click() : browser.Command8_Click();
            ASSERT_FALSE(dialogs.shown().isEmpty());
            EXPECT_EQ(dialogs.shown().last().prompt, summary);
            browser.Command2_Click();
        });
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_EQ(QDir(images).entryList(QDir::Files), c.stayInSource);
        EXPECT_EQ(QDir(target).entryList(QDir::Files), c.inTarget);
    }
}

// A note that cannot be deleted: the image is deleted and counted, and the summary says
// that its note stays and why.
TEST_F(LoadIMGFileCommandsTest, ADeletedImageWhoseNoteStaysIsCountedAndTold)
{
    writeImageAndNote(images, "O.SIT");
    QFile::setPermissions(images + "NOTE0001.SND", QFileDevice::ReadOwner | QFileDevice::ReadOther);
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Yes).withTitle("Delete Images");
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("1 Files Deleted From " + images + lineBreak + lineBreak
                        + "These images were deleted; their sound notes could not be deleted and stay in the folder:"
                        + lineBreak + "O.SIT: The sound note NOTE0001.SND is read-only.")
            .withTitle("Delete Results")
            .withIcon(MsgBoxIcon::Exclamation);
        browser.Command10_Click();
        EXPECT_EQ(browser.File1->count(), 0);
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(images + "O.SIT"));
    EXPECT_TRUE(QFileInfo::exists(images + "NOTE0001.SND"));
}

// A note that does not go into the copy (its image's reader would take an appended WAV for a
// camera note) is named by the copy's summary, as by a move's. A file named that is no camera
// note is no note: nothing is said of it, and it stays as it is.
TEST_F(LoadIMGFileCommandsTest, TheCopySummaryNamesTheNotesLeftOut)
{
    writeImageAndNote(images, "O.SIT", {}, "PYRL 3.20 ");
    writeImageAndNote(images, "P.SIT", "no camera note", "PYRL 3.00 ", "NOTE0002");
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("2 Files Copied to " + target.chopped(1) + lineBreak + lineBreak
                        + "These sound notes could not be saved into the copies of their images:" + lineBreak
                        + "NOTE0001.SND")
            .withTitle("Copy Results")
            .withIcon(MsgBoxIcon::Exclamation);
        browser.Command8_Click();
        EXPECT_TRUE(dialogs.shown().last().prompt.endsWith(lineBreak + "NOTE0001.SND"));
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(readAll(target + "O.SIT"), readAll(images + "O.SIT"));
    EXPECT_EQ(readAll(target + "P.SIT"), readAll(images + "P.SIT"));
    EXPECT_EQ(readAll(images + "NOTE0002.SND"), "no camera note");
}

// Copies in place whose folder entry the disk did not confirm are copies: the summary counts
// them and names them with the system's reason. A move whose copy was not confirmed keeps its
// image in the source folder, where it stays in the list, and the summary says so.
TEST_F(LoadIMGFileCommandsTest, CopiesTheDiskDidNotConfirmAreToldAndAMoveKeepsItsSource)
{
    writeSits(2);
    const QString inputOutputError = QString::fromLocal8Bit(std::strerror(EIO));
    const QString named = "IMG000.SIT: " + inputOutputError + lineBreak + "IMG001.SIT: " + inputOutputError;
    showFrame();
    browse([&](LoadIMG &browser) {
        const UnconfirmedFolderSync disk;
        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("2 Files Copied to " + target.chopped(1) + lineBreak + lineBreak
                        + "These files were written; the system could not confirm that they are safe on disk:" + lineBreak
                        + named)
            .withTitle("Copy Results")
            .withIcon(MsgBoxIcon::Exclamation);
        browser.Command8_Click();

        browser.Command11_Click();
        dialogs.answer(MsgBoxAnswer::Yes).withPrompt("Already Exists");
        dialogs.answer(MsgBoxAnswer::Yes).withPrompt("Already Exists");
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("0 Files Transferred to " + target.chopped(1) + lineBreak + lineBreak
                        + "These images were copied, but the system could not confirm that the copies are safe on disk; "
                          "the images stay in the source folder:"
                        + lineBreak + named)
            .withTitle("Transfer Results")
            .withIcon(MsgBoxIcon::Exclamation);
        browser.Command9_Click();
        EXPECT_EQ(browser.File1->count(), 2);
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    for (const char *name : {"IMG000.SIT", "IMG001.SIT"}) {
        EXPECT_TRUE(QFile::exists(images + name)) << name;
        EXPECT_EQ(readAll(target + name), readAll(images + name)) << name;
    }
}

TEST_F(LoadIMGFileCommandsTest, TheSoundButtonStopsAndPlaysTheLoadedNoteAgain)
{
    FakeWaveDevice device;
    frame->useThumbnailSound(device);
    SoundNoteSpec note;
    note.samples = SoundNoteWriter::toneSamples(200);
    SitAttachmentSpec inside;
    inside.note = SoundNoteWriter::buildNote(note);
    ASSERT_TRUE(SitAttachmentWriter::writeFile(images + "NOTE.SIT", SitAttachmentWriter::buildFile(inside)));
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.Image1_Click(0);
        frame->mnuPopUp->hide();
        frame->mnuPUPlaysound_Click();
        ASSERT_TRUE(state.gSoundPlaying);
        EXPECT_TRUE(browser.Command13->isVisibleTo(&browser));
        const QString file = device.fileName();
        device.commands.clear();

        browser.Command13_Click();
        EXPECT_FALSE(state.gSoundPlaying);
        EXPECT_EQ(browser.Command13->toolTip(), "Playback Sound File");
        EXPECT_EQ(device.commands, QStringList{"Stop"});

        device.commands.clear();
        browser.Command13_Click();
        EXPECT_TRUE(state.gSoundPlaying);
        EXPECT_EQ(browser.Command13->toolTip(), "Stop Playback");
        EXPECT_EQ(device.commands, (QStringList{"Close", "Open " + file, "Play"})); // the device reopens its file

        // A device that refuses to play ends as a finished playback.
        browser.Command13_Click();
        device.refusePlay = true;
        browser.Command13_Click();
        EXPECT_FALSE(state.gSoundPlaying);
        EXPECT_FALSE(browser.Command13->isVisibleTo(&browser));
    });
}

} // namespace
