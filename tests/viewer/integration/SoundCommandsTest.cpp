#include "ViewerFixture.h"

#include "FakeThumbnailCells.h"

#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/imagefiles/CameraAttachments.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SoundNoteFiles.h"
#include "platform/AppFolders.h"
#include "platform/testing/FakeWaveDevice.h"
#include "platform/testing/ScopedFileSizeLimit.h"
#include "platform/widgets/ThreeDButton.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"
#include "platform/widgets/MultiLineTextBox.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/mainwindow/frmImageInfo.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SoundCommandsTest : public ViewerFixture
{
protected:
    SoundCommandsTest()
    {
        UseImageCore(services, state, *frame, folder.filePath(QStringLiteral("palette.dta")), &attachments);
        frame->useAttachments(attachmentControls);
        frame->useThumbnailSound(thumbnailSound);
    }

    ~SoundCommandsTest() override { AppFolders::removePrivateTempDir(); }

    // An old-camera SIT image (format 3.0) that names a separate note beside it.
    QString writeImageWithSeparateNote()
    {
        SitFileContents sit = gradientScene();
        sit.id = "PYRL 3.00 ";
        sit.soundPos = "IR000001";
        sit.soundKind = "SND";
        const QString path = writeSit(QStringLiteral("IR000001.SIT"), sit);
        SoundNoteSpec note;
        note.samples = SoundNoteWriter::toneSamples(300);
        QFile file(folder.filePath(QStringLiteral("IR000001.SND")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SoundNoteWriter::buildNote(note));
        return path;
    }

    // The shown frame's pop-up thumbnail cell: a SIT image with a WAV appended behind it.
    void popUpThumbnailWithWave(int cell)
    {
        showFrame();
        frame->setThumbnailCells(&cells);
        SitAttachmentSpec layout;
        layout.appendedWave = SoundNoteWriter::waveFile(8000, std::vector<std::int16_t>(100, 300));
        const QString path = folder.filePath(QStringLiteral("IR00000%1.SIT").arg(cell));
        ASSERT_TRUE(SitAttachmentWriter::writeFile(path, SitAttachmentWriter::buildFile(layout)));
        cells.popup = cell;
        cells.cells[cell].path = path;
        cells.cells[cell].soundKind = 2;
        cells.cells[cell].sound = QStringLiteral("00156161");
    }

    FakeWaveDevice imageSound; // ViewPict.MMControl1
    FakeWaveDevice thumbnailSound; // MainMDI.MMControl1
    MainMDIAttachments attachmentControls{*frame, imageSound};
    CameraAttachments attachments{attachmentControls};
    FakeThumbnailCells cells;
};

TEST_F(SoundCommandsTest, ThePlayButtonPlaysStopsAndPlaysAgainAfterTheEnd)
{
    openAsStartFile(writeImageWithSeparateNote());
    ASSERT_FALSE(frame->btnPlaysound->isHidden());
    imageSound.commands.clear();

    frame->btnPlaysound_Click();
    EXPECT_TRUE(state.gSoundPlaying);
    EXPECT_EQ(frame->btnPlaysound->toolTip(), "Stop Playback");
    frame->btnPlaysound_Click();
    EXPECT_FALSE(state.gSoundPlaying);
    EXPECT_EQ(frame->btnPlaysound->toolTip(), "Playback Sound File");
    frame->btnPlaysound_Click();
    imageSound.finishPlayback(); // the note ends by itself
    EXPECT_FALSE(state.gSoundPlaying);
    frame->btnPlaysound_Click();
    EXPECT_TRUE(state.gSoundPlaying);
    EXPECT_EQ(imageSound.commands,
              (QStringList{"Play", "Stop", "Stop", "Prev", "Play", "Stop", "Prev", "Play"}));
    EXPECT_EQ(QApplication::overrideCursor() != nullptr, true);
    frame->btnPlaysound_Click();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Commands that end with the default pointer leave the playing mark's pointer while a note
// plays; an open that stops the note ends both.
TEST_F(SoundCommandsTest, ThePlayingPointerStaysAsLongAsTheNotePlays)
{
    const QString path = writeImageWithSeparateNote();
    openAsStartFile(path);
    frame->btnPlaysound_Click();
    ASSERT_TRUE(state.gSoundPlaying);
    const QCursor *playing = QApplication::overrideCursor();
    ASSERT_NE(playing, nullptr);
    const QPixmap mark = playing->pixmap();

    frame->btnTrend_Click();
    view->Form_Activate();
    EXPECT_TRUE(state.gSoundPlaying);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->pixmap().cacheKey(), mark.cacheKey());
    frame->btnTrend_Click();

    openAsStartFile(path);
    EXPECT_FALSE(state.gSoundPlaying);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The play button offers to play again however the playing ends, not only when it ends it.
TEST_F(SoundCommandsTest, ThePlayButtonOffersToPlayAgainWheneverThePlayingEnds)
{
    const QString path = writeImageWithSeparateNote();
    struct Case
    {
        const char *what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the note's own end", [&] { imageSound.finishPlayback(); }},
        {"an open", [&] { openAsStartFile(path); }},
        {"Close", [&] { frame->mnuClose_Click(); }},
        {"a play the device refuses", [&] {
             frame->btnPlaysound_Click();
             imageSound.refusePlay = true;
             frame->btnPlaysound_Click();
             imageSound.refusePlay = false;
         }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        openAsStartFile(path);
        frame->btnPlaysound_Click();
        ASSERT_EQ(frame->btnPlaysound->toolTip(), "Stop Playback");
        each.end();
        EXPECT_FALSE(state.gSoundPlaying);
        EXPECT_EQ(frame->btnPlaysound->toolTip(), "Playback Sound File");
    }
}

TEST_F(SoundCommandsTest, SavingTheSoundIntoTheImageAppendsThePlayableWave)
{
    const QString path = writeImageWithSeparateNote();
    openAsStartFile(path);
    ASSERT_FALSE(frame->btnEmbedSound->isHidden());
    const QByteArray wave = SoundNoteFiles::storedWave(state.image.gSoundTempPath, 1).value_or(QByteArray());
    ASSERT_FALSE(wave.isEmpty());

    frame->btnEmbedSound_Click();
    EXPECT_TRUE(frame->btnEmbedSound->isHidden());
    EXPECT_FALSE(frame->btnPlaysound->isHidden());
    EXPECT_EQ(state.image.gSoundFile, state.image.gSoundTempPath);
    EXPECT_FALSE(state.gSoundPlaying);
    const SitReadResult read = SitFileReader::readFile(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.image.soundSource, SitSoundSource::Appended);
    EXPECT_EQ(read.image.appendedSoundPosition, 156161);
    EXPECT_EQ(SoundNoteFiles::storedWave(path, 156161), wave);

    // Opened again, the image plays the note from its own file.
    openAsStartFile(path);
    EXPECT_FALSE(frame->btnPlaysound->isHidden());
    EXPECT_TRUE(frame->btnEmbedSound->isHidden());
}

// Written to, or replaced by a file of the same length, since it was opened: the sound goes
// into no file but the one that was read.
TEST_F(SoundCommandsTest, AnImageChangedSinceItWasOpenedIsNotEmbeddedInto)
{
    struct Change
    {
        const char *what;
        std::function<void(QFile &)> make;
    };
    const Change changes[] = {
        {"grown", [](QFile &image) { ASSERT_TRUE(image.open(QIODevice::Append)); image.write("more"); }},
        {"one pixel changed, same length",
         [](QFile &image) {
             ASSERT_TRUE(image.open(QIODevice::ReadWrite));
             char byte = 0;
             ASSERT_TRUE(image.seek(100000) && image.getChar(&byte));
             ASSERT_TRUE(image.seek(100000) && image.putChar(char(byte ^ 1)));
         }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        const QString path = writeImageWithSeparateNote();
        openAsStartFile(path);
        QFile image(path);
        change.make(image);
        image.close();
        const QByteArray before = readAll(path);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The sound could not be saved into the image.\r\n" + path
                        + "\r\nThe file has changed since it was opened.");
        frame->btnEmbedSound_Click();
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_FALSE(frame->btnEmbedSound->isHidden()); // the user may try again
        EXPECT_EQ(readAll(path), before);
    }
}

// An image too large to take the sound is told why: its header holds the sound's position in
// eight digits, or the image and the sound together would pass the longest image file.
TEST_F(SoundCommandsTest, AnImageTooLargeForTheSoundIsToldWhy)
{
    struct Large
    {
        qint64 length;
        const char *reason;
    };
    const Large images[] = {
        {150000000, "The image is too large to hold a sound: its header gives the sound's position in eight digits."},
        {qint64(256) * 1024 * 1024, "The image and the sound together would be larger than an image file can be (256 MB)."},
    };
    for (const Large &large : images) {
        SCOPED_TRACE(large.length);
        const QString path = writeImageWithSeparateNote();
        // The rest of its length is a hole: it takes no room on the disk.
        ASSERT_TRUE(QFile::resize(path, large.length));
        openAsStartFile(path);
        ASSERT_FALSE(frame->btnEmbedSound->isHidden());
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The sound could not be saved into the image.\r\n" + path + "\r\n" + large.reason)
            .withIcon(MsgBoxIcon::Exclamation);
        frame->btnEmbedSound_Click();
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_FALSE(frame->btnEmbedSound->isHidden());
        EXPECT_EQ(QFileInfo(path).size(), large.length);
    }
}

// The file the embedding wrote is the one the view holds open: its comment is saved into it.
TEST_F(SoundCommandsTest, TheCommentIsSavedIntoTheImageTheSoundWentInto)
{
    const QString path = writeImageWithSeparateNote();
    openAsStartFile(path);
    frame->btnEmbedSound_Click();
    ASSERT_TRUE(frame->btnEmbedSound->isHidden());
    dialogs.handleWindow(QStringLiteral("frmImageInfo"), [](QObject &window) {
        auto &info = dynamic_cast<frmImageInfo &>(window);
        info.txtComment->setText(QStringLiteral("after the sound"));
        info.Command2_Click();
    });
    view->SSCommand10_Click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    const SitReadResult read = SitFileReader::readFile(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.image.comment, "after the sound");
    EXPECT_EQ(read.image.appendedSoundPosition, 156161);
}

// A disk that refuses the longer file: the message gives the system's reason, the image stays
// as it was and the user may try again.
TEST_F(SoundCommandsTest, AFullDiskIsToldWithTheSystemsReasonAndTheImageStays)
{
    const QString path = writeImageWithSeparateNote();
    openAsStartFile(path);
    const QByteArray before = readAll(path);
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("The sound could not be saved into the image.\r\n" + path
                    + "\r\nThe file could not be written; it is unchanged.\r\n"
                    + QString::fromLocal8Bit(std::strerror(EFBIG)))
        .withIcon(MsgBoxIcon::Exclamation);
    {
        const ScopedFileSizeLimit fullDisk(before.size());
        ASSERT_TRUE(fullDisk.inForce());
        frame->btnEmbedSound_Click();
    }
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_FALSE(frame->btnEmbedSound->isHidden());
    EXPECT_EQ(readAll(path), before);
}

TEST_F(SoundCommandsTest, AThumbnailNotePlaysOnTheFramesDeviceUntilItEnds)
{
    popUpThumbnailWithWave(3);

    frame->mnuPUPlaysound_Click();
    EXPECT_TRUE(state.gSoundPlaying);
    EXPECT_EQ(frame->mnuPUPlaysound->text(), "Stop Playback");
    EXPECT_TRUE(cells.playButtonShown);
    thumbnailSound.finishPlayback();
    EXPECT_FALSE(state.gSoundPlaying);
    EXPECT_EQ(frame->mnuPUPlaysound->text(), "Play Sound");
    EXPECT_FALSE(cells.playButtonShown);
    EXPECT_FALSE(thumbnailSound.isOpen());

    cells.cells[3].soundKind = 0; // a cell without a note starts nothing
    frame->mnuPUPlaysound_Click();
    EXPECT_FALSE(state.gSoundPlaying);
    EXPECT_EQ(frame->mnuPUPlaysound->text(), "Play Sound");
}

// A thumbnail's note that a full disk keeps from being prepared: nothing plays, and the one
// message gives the working file and the system's reason.
TEST_F(SoundCommandsTest, AThumbnailNoteTheDiskRefusesIsToldWithTheSystemsReason)
{
    popUpThumbnailWithWave(2);
    const QString wave = AppFolders::tempFile(QLatin1String(AttachmentFiles::ThumbnailWave));
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("The sound note could not be made ready to play. Cannot write " + wave + ": "
                    + QString::fromLocal8Bit(std::strerror(EFBIG)))
        .withIcon(MsgBoxIcon::Exclamation);
    {
        const ScopedFileSizeLimit fullDisk(64);
        ASSERT_TRUE(fullDisk.inForce());
        frame->mnuPUPlaysound_Click();
    }
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(state.gSoundPlaying);
    EXPECT_FALSE(thumbnailSound.isOpen());
    EXPECT_EQ(frame->mnuPUPlaysound->text(), "Play Sound");
    EXPECT_FALSE(cells.playButtonShown);
}
