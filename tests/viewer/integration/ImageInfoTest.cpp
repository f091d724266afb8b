#include "ViewerFixture.h"

#include "FakeThumbnailCells.h"

#include "imaging/imagefiles/HeaderTexts.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/TmpFileReader.h"
#include "platform/NativePath.h"
#include "platform/PictureBuffer.h"
#include "platform/testing/NativeNamedTree.h"
#include "platform/testing/ScopedFileSizeLimit.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "platform/widgets/MultiLineTextBox.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/ThreeDPanel.h"
#include "platform/widgets/Windows1252Validator.h"
#include "tools/imagewriters/BinWriter.h"
#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/imagewriters/TmpWriter.h"
#include "viewer/mainwindow/ImageTypeWord.h"
#include "viewer/mainwindow/ThumbnailCells.h"
#include "viewer/mainwindow/frmImageInfo.h"
#include "viewer/view/Twips.h"
#include "tests/main/CaseName.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

class ImageInfoTest : public ViewerFixture
{
protected:
    // Shows the dialog for the current image; check runs while it is shown.
    void showCurrentInfo(const std::function<void(frmImageInfo &)> &check)
    {
        dialogs.handleWindow(QStringLiteral("frmImageInfo"), [&](QObject &window) {
            auto &info = dynamic_cast<frmImageInfo &>(window);
            check(info);
            info.Command1_Click();
        });
        view->SSCommand10_Click();
    }

    void showThumbnailInfo(int cell, const std::function<void(frmImageInfo &)> &check)
    {
        frame->setThumbnailCells(&cells);
        dialogs.handleWindow(QStringLiteral("frmImageInfo"), [&](QObject &window) {
            check(dynamic_cast<frmImageInfo &>(window));
        });
        frame->ShowImageInfo(cell);
    }

    // The file as the browser's page reads it.
    static OpenedFile asRead(const QString &path)
    {
        SitFileReader::Workspace workspace;
        EXPECT_TRUE(SitFileReader::readFile(path, workspace).ok);
        return SitFileReader::openedFile(workspace);
    }

    SitFileContents commentedScene()
    {
        SitFileContents sit = gradientScene();
        sit.comment = QStringLiteral("Switchboard 4, left breaker");
        sit.memo = QStringLiteral("Line 2");
        return sit;
    }

    FakeThumbnailCells cells;
};

TEST(ImageTypeWordTest, WordsFollowTheEndingAndTheKind)
{
    struct Case
    {
        const char *path;
        bool radiometric;
        bool small;
        int height;
        const char *current;
        const char *thumbnail;
    };
    const Case cases[] = {
        {"/d/a.BMP", true, false, 240, "8163", "BMP"},   {"/d/a.bmp", false, false, 240, "BMP", "BMP"},
        {"/d/a.txi", false, false, 240, "TXI", "TXI"},   {"/d/a.TIF", false, false, 240, "TIFF", "TIFF"},
        {"/d/a.jpg", false, false, 240, "JPEG", "JPEG"}, {"/d/a.TMP", false, true, 207, "2617", "2617"},
        {"/d/a.tmp", false, false, 223, "8526", "8526"}, {"/d/a.sit", false, false, 240, "SIT", "SIT"},
        {"/d/a.RTI", false, false, 240, "SnapShot", "SnapShot"}, {"/d/a.SEQ", false, false, 240, "Sequence", "Unknown"},
        {"/d/a.BIN", false, false, 240, "SIT", "Unknown"},
    };
    ProgramLanguage::Use(viewerStringTable());
    for (const Case &c : cases) {
        EXPECT_EQ(ImageTypeWord::forCurrentImage(QString::fromLatin1(c.path), c.radiometric, c.small), c.current) << c.path;
        EXPECT_EQ(ImageTypeWord::forThumbnail(QString::fromLatin1(c.path), c.height), c.thumbnail) << c.path;
    }
}

TEST_F(ImageInfoTest, ASitImageShowsItsFactsAndOffersItsTextsForEditing)
{
    openAsStartFile(writeSit(QStringLiteral("IR000001.SIT"), commentedScene()));
    showCurrentInfo([&](frmImageInfo &info) {
        EXPECT_EQ(info.windowTitle(), "Image Information");
        EXPECT_EQ(info.lblFilename->text(), state.image.gImagePath);
        EXPECT_EQ(info.lblType->text(), "SIT Image");
        EXPECT_EQ(info.lblSize->text(), "320 x 240 Pixels");
        EXPECT_FALSE(info.lblEmissivity->isHidden());
        EXPECT_EQ(info.lblEmissivity->text(), "0.95");
        EXPECT_EQ(info.lblDate->text(), state.image.gImageDate);
        EXPECT_FALSE(state.image.gImageDate.isEmpty());
        EXPECT_EQ(Twips::fromPixels(info.Frame3->height()), 1635); // 1632 twips, whole pixels
        EXPECT_TRUE(info.Label5->isHidden()); // no sound
        EXPECT_TRUE(info.Frame4->isHidden()); // no visible-light picture
        EXPECT_EQ(info.txtComment->Text(), "Switchboard 4, left breaker");
        EXPECT_EQ(info.txtMemo->text(), "Line 2");
        EXPECT_EQ(info.txtComment->MaxLength(), 638);
        const auto *memoRule = qobject_cast<const Windows1252Validator *>(info.txtMemo->validator());
        ASSERT_TRUE(memoRule);
        EXPECT_EQ(memoRule->maxLength(), 20);
        EXPECT_FALSE(info.txtComment->Locked());
        // The comment's scroll bar is a control of its own that screen readers reach.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(info.txtComment->verticalScrollBar())->text(QAccessible::Name),
                  "Comment – Vertical Position");
        EXPECT_EQ(info.Text1->text(), "-1");
        EXPECT_TRUE(info.lblNotSaved->isHidden()); // nothing to explain: the dialog keeps its size
        EXPECT_EQ(info.height(), Twips::toPixels(frmImageInfo::designHeightTwips));
        // Filling never enables Save; the first change does.
        EXPECT_FALSE(info.Command2->isHidden());
        EXPECT_FALSE(info.Command2->isEnabled());
        info.txtMemo->setText(QStringLiteral("Line 3"));
        EXPECT_TRUE(info.Command2->isEnabled());
    });
    EXPECT_FALSE(state.gInfoFilling);
}

TEST_F(ImageInfoTest, GermanLabelsAndTheNoneWordForAnEmptyComment)
{
    openAsStartFile(writeSit(QStringLiteral("IR000002.SIT")));
    ProgramLanguage::SetOffset(1000);
    showCurrentInfo([&](frmImageInfo &info) {
        EXPECT_EQ(info.lblType->text(), "SIT Bild");
        EXPECT_EQ(info.lblSize->text(), "320 x 240 Pixel");
        EXPECT_EQ(info.Label1->text(), "Name:");
        EXPECT_EQ(info.Frame1->caption(), "Kommentar");
        EXPECT_EQ(info.txtComment->Text(), "Kein");
        EXPECT_EQ(info.txtMemo->text(), "Kein");
    });
}

TEST_F(ImageInfoTest, ASmallTmpImageTakesTheLongerCommentField)
{
    const QString path = folder.filePath(QStringLiteral("ROOF.TMP"));
    ASSERT_TRUE(Tmp2617Writer::writeFile(path, Tmp2617FileSpec()));
    openAsStartFile(path);
    showCurrentInfo([&](frmImageInfo &info) {
        EXPECT_EQ(info.lblType->text(), "2617 Image");
        EXPECT_EQ(info.txtComment->MaxLength(), 832);
        EXPECT_EQ(info.Text1->text(), "-1");
    });
}

TEST_F(ImageInfoTest, ThumbnailCellsFillTheDialogByTheirOwnRules)
{
    showFrame();
    ThumbnailCell &sit = cells.cells[4];
    sit.path = writeSit(QStringLiteral("IR000003.SIT"), commentedScene());
    sit.comment = QStringLiteral("Switchboard 4");
    sit.memo = QStringLiteral("None");
    sit.pictureWidth = 320;
    sit.pictureHeight = 240;
    sit.date = QStringLiteral("3/05/2007");
    sit.time = QStringLiteral("1:45:09 PM");
    sit.emissivity = QStringLiteral("0.95");
    sit.sound = QStringLiteral("SIT");
    sit.soundKind = 4;
    showThumbnailInfo(4, [](frmImageInfo &info) {
        EXPECT_EQ(info.lblType->text(), "SIT Image");
        EXPECT_EQ(info.lblSize->text(), "320 x 240 Pixels");
        EXPECT_EQ(info.Text1->text(), "4");
        EXPECT_EQ(info.lblDate->text(), "3/05/2007");
        EXPECT_EQ(info.lblSoundFile->text(), "Embedded Sound File");
        EXPECT_EQ(info.lblEmissivity->text(), "0.95");
        EXPECT_EQ(info.txtMemo->text(), "None");
        EXPECT_FALSE(info.Command2->isEnabled());
    });
    EXPECT_TRUE(state.gSkipActivate);

    ThumbnailCell &jpeg = cells.cells[1];
    jpeg.path = QStringLiteral("/photos/DOOR.JPG");
    jpeg.pictureWidth = 640;
    jpeg.pictureHeight = 480;
    showThumbnailInfo(1, [](frmImageInfo &info) {
        EXPECT_EQ(info.lblType->text(), "JPEG Image");
        EXPECT_EQ(info.txtComment->Text(), "None");
        EXPECT_TRUE(info.txtComment->Locked());
        EXPECT_TRUE(info.Command2->isHidden());
        EXPECT_TRUE(info.Text1->text().isEmpty());
        EXPECT_FALSE(info.Label9->isHidden()); // "Date:" with nothing after it
        EXPECT_TRUE(info.lblDate->text().isEmpty());
    });
}

TEST_F(ImageInfoTest, SaveWritesTheEditedTextsAndTheFrameShowsThem)
{
    const QString path = writeSit(QStringLiteral("IR000004.SIT"), commentedScene());
    openAsStartFile(path);
    showCurrentInfo([&](frmImageInfo &info) {
        info.txtComment->setText(QStringLiteral("  Breaker 7\nloose contact  "));
        info.txtMemo->setText(QStringLiteral("NONE"));
        info.Command2_Click();
    });
    const SitReadResult read = SitFileReader::readFile(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.image.comment, "Breaker 7\r\nloose contact");
    EXPECT_EQ(read.image.memo, "");
    EXPECT_EQ(frame->ssComment->caption(), "Breaker 7\r\nloose contact");
    EXPECT_EQ(frame->ssMemo->caption(), "None");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(state.image.gSitHeader.bytes.data()) + 214, 9), "Breaker 7");
}

// A name in Latin-1 bytes: the dialog finds the file as it is, offers its texts and saves
// them into it.
TEST_F(ImageInfoTest, AFileNamedInOtherBytesThanUtf8OffersAndSavesItsTexts)
{
    const QString path = folder.filePath(NativePath::decode("K\xfchl.SIT"));
    const NativeNamedTree made(NativePath::encode(path));
    const QString plain = writeSit(QStringLiteral("plain.SIT"), commentedScene());
    ASSERT_EQ(::rename(QFile::encodeName(plain).constData(), NativePath::encode(path).constData()), 0);
    openAsStartFile(path);
    ASSERT_EQ(state.image.gImagePath, path);
    showCurrentInfo([&](frmImageInfo &info) {
        EXPECT_TRUE(info.lblNotSaved->isHidden()) << info.lblNotSaved->text().toStdString();
        EXPECT_FALSE(info.txtComment->Locked());
        EXPECT_FALSE(info.Command2->isHidden());
        info.txtMemo->setText(QStringLiteral("Line 3"));
        info.Command2_Click();
    });
    const SitReadResult read = SitFileReader::readFile(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.image.memo, "Line 3");
}

TEST_F(ImageInfoTest, AReadOnlyFileIsRefusedAndNothingShownChanges)
{
    const QString path = writeSit(QStringLiteral("IR000005.SIT"), commentedScene());
    openAsStartFile(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    showCurrentInfo([&](frmImageInfo &info) {
        info.txtComment->setText(QStringLiteral("changed"));
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("The file is read-only."));
        info.Command2_Click();
        EXPECT_EQ(info.txtComment->Text(), "changed"); // the edit stays for the user
    });
    EXPECT_EQ(frame->ssComment->caption(), "Switchboard 4, left breaker");
    EXPECT_EQ(SitFileReader::readFile(path).image.comment, "Switchboard 4, left breaker");
    EXPECT_EQ(QFile::permissions(path), permissions);
}

// A BIN file is shown as a SIT image under its own path; it has no texts to save.
TEST_F(ImageInfoTest, ABinFileIsASitImageWhoseTextsAreNotOffered)
{
    const QString path = folder.filePath(QStringLiteral("IMG01.BIN"));
    std::vector<std::int16_t> values(std::size_t(BinWriter::Width) * BinWriter::Height, BinWriter::tenthsFor(20));
    ASSERT_TRUE(BinWriter::writeFile(path, values));
    openAsStartFile(path);
    showCurrentInfo([&](frmImageInfo &info) {
        EXPECT_EQ(info.lblType->text(), "SIT Image");
        EXPECT_EQ(info.lblFilename->text(), path);
        EXPECT_EQ(info.lblSize->text(), "320 x 240 Pixels");
        EXPECT_TRUE(info.txtComment->Locked());
        EXPECT_TRUE(info.Command2->isHidden());
        EXPECT_TRUE(info.lblNotSaved->isHidden());
    });
}

TEST_F(ImageInfoTest, TypingIntoAFullCommentKeepsEveryCharacterOfIt)
{
    SitFileContents sit = commentedScene();
    sit.comment = QString(630, QLatin1Char('c')) + QStringLiteral("12345678");
    openAsStartFile(writeSit(QStringLiteral("FULL.SIT"), sit));
    showCurrentInfo([&](frmImageInfo &info) {
        ASSERT_EQ(info.txtComment->Text(), sit.comment);
        QTextCursor cursor = info.txtComment->textCursor();
        cursor.setPosition(300);
        info.txtComment->setTextCursor(cursor);
        QTest::keyClicks(info.txtComment, QStringLiteral("ab"));
        EXPECT_EQ(info.txtComment->Text(), sit.comment);
    });
}

// The file holds Windows-1252: a character it cannot hold is refused as it is typed, in
// either box, so that nothing turns into "?" unseen.
TEST_F(ImageInfoTest, CharactersTheFileCannotHoldAreRefusedAsTheyAreTyped)
{
    const QString path = writeSit(QStringLiteral("IR000010.SIT"), commentedScene());
    openAsStartFile(path);
    showCurrentInfo([&](frmImageInfo &info) {
        info.txtComment->setText(QString());
        info.txtMemo->setText(QString());
        for (QWidget *box : {static_cast<QWidget *>(info.txtComment), static_cast<QWidget *>(info.txtMemo)}) {
            for (const QString &key : {QStringLiteral("€"), QStringLiteral("ő")}) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
                QApplication::sendEvent(box, &press);
            }
        }
        EXPECT_EQ(info.txtComment->Text(), "€");
        EXPECT_EQ(info.txtMemo->text(), "€");
        info.Command2_Click();
    });
    const SitReadResult read = SitFileReader::readFile(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.image.comment, "€");
    EXPECT_EQ(read.image.memo, "€");
}

// A disk that refuses the new file: the message says what was not saved, the file and the
// system's reason, and the file stays as it was.
TEST_F(ImageInfoTest, AFullDiskIsToldWithTheSystemsReasonAndTheFileStays)
{
    const QString path = writeSit(QStringLiteral("IR000011.SIT"), commentedScene());
    openAsStartFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    showCurrentInfo([&](frmImageInfo &info) {
        info.txtComment->setText(QStringLiteral("changed"));
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The comment and memo could not be saved.\r\n" + path
                        + "\r\nThe file could not be written; it is unchanged.\r\n"
                        + QString::fromLocal8Bit(std::strerror(EFBIG)))
            .withIcon(MsgBoxIcon::Exclamation);
        const ScopedFileSizeLimit fullDisk(before.size() / 2);
        ASSERT_TRUE(fullDisk.inForce());
        info.Command2_Click();
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(frame->ssComment->caption(), "Switchboard 4, left breaker");
}

// The new file is in place but the disk did not confirm its folder entry: the message says
// the file was written and what was not confirmed, never that it is unchanged, in the order
// of every other writer's (the sentence, the file, the system's reason).
TEST_F(ImageInfoTest, AWrittenFileTheDiskDidNotConfirmIsToldApart)
{
    const QString path = writeSit(QStringLiteral("IR000012.SIT"), commentedScene());
    openAsStartFile(path);
    showCurrentInfo([&](frmImageInfo &info) {
        info.txtComment->setText(QStringLiteral("changed"));
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The file was written; the system could not confirm that it is safe on disk.\r\n" + path
                        + "\r\n" + QString::fromLocal8Bit(std::strerror(EIO)))
            .withIcon(MsgBoxIcon::Exclamation);
        const UnconfirmedFolderSync disk;
        info.Command2_Click();
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_FALSE(dialogs.shown().constLast().prompt.contains("unchanged"));
    const SitReadResult read = SitFileReader::readFile(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.image.comment, "changed");
}

// An image whose file went away or changed after the open keeps its texts read-only, and
// the dialog says why below the boxes, in full.
struct GoneOrChanged
{
    bool deleted;
    const char *why;
};

class ImageInfoNotSavedTest : public ImageInfoTest, public testing::WithParamInterface<GoneOrChanged>
{
};

TEST_P(ImageInfoNotSavedTest, SaysWhyTheTextsCannotBeSaved)
{
    const QString path = writeSit(QStringLiteral("IR000009.SIT"), commentedScene());
    openAsStartFile(path);
    if (GetParam().deleted)
        ASSERT_TRUE(QFile::remove(path));
    else
        ASSERT_TRUE(QFile::resize(path, 1000));
    showCurrentInfo([&](frmImageInfo &info) {
        EXPECT_TRUE(info.txtComment->Locked());
        EXPECT_TRUE(info.Command2->isHidden());
        ASSERT_FALSE(info.lblNotSaved->isHidden());
        EXPECT_EQ(info.lblNotSaved->text(), GetParam().why);
        const QRect note = info.lblNotSaved->geometry();
        EXPECT_TRUE(info.rect().contains(note));
        EXPECT_GT(note.top(), info.Frame2->geometry().bottom());
        EXPECT_LE(info.lblNotSaved->heightForWidth(note.width()), note.height());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageInfoNotSavedTest,
    testing::Values(GoneOrChanged{true, "The file no longer exists: its comment and memo cannot be saved."},
                    GoneOrChanged{false, "The file has changed since it was opened: its comment and memo cannot be "
                                         "saved."}),
                         [](const testing::TestParamInfo<GoneOrChanged> &info) {
                             return std::string(info.param.deleted ? "deleted" : "changed");
                         });

TEST_F(ImageInfoTest, SavingAThumbnailUpdatesItsCellAndTheFrameOnlyForTheOpenImage)
{
    const QString open = writeSit(QStringLiteral("IR000006.SIT"), commentedScene());
    const QString other = writeSit(QStringLiteral("IR000007.SIT"), commentedScene());
    openAsStartFile(open);
    for (int i : {2, 4}) {
        ThumbnailCell &cell = cells.cells[i];
        cell.path = i == 4 ? open : other;
        cell.opened = asRead(cell.path);
        cell.comment = QStringLiteral("Switchboard 4, left breaker");
        cell.memo = QStringLiteral("Line 2");
        cell.pictureWidth = 320;
        cell.pictureHeight = 240;
    }
    showThumbnailInfo(2, [](frmImageInfo &info) {
        info.txtComment->setText(QStringLiteral("other file"));
        info.Command2_Click();
    });
    EXPECT_EQ(cells.cells[2].comment, "other file");
    EXPECT_EQ(frame->ssComment->caption(), "Switchboard 4, left breaker");
    showThumbnailInfo(4, [](frmImageInfo &info) {
        info.txtComment->setText(QStringLiteral("open file"));
        info.Command2_Click();
    });
    EXPECT_EQ(cells.cells[4].comment, "open file");
    EXPECT_EQ(frame->ssComment->caption(), "open file");
    EXPECT_EQ(SitFileReader::readFile(other).image.comment, "other file");

    // The open image follows the file its cell wrote: the view saves into it in turn, and
    // the cell, which the view's save changed, no longer may.
    showCurrentInfo([&](frmImageInfo &info) {
        info.txtMemo->setText(QStringLiteral("from the view"));
        info.Command2_Click();
    });
    EXPECT_EQ(SitFileReader::readFile(open).image.memo, "from the view");
    showThumbnailInfo(4, [&](frmImageInfo &info) {
        info.txtComment->setText(QStringLiteral("stale cell"));
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("The file has changed since it was opened."));
        info.Command2_Click();
        info.Command1_Click();
    });
    EXPECT_EQ(SitFileReader::readFile(open).image.comment, "open file");
}

// The open image's file replaced since it was opened: the save tells so and writes nothing,
// whatever stands there now; the dialog stays open with the user's texts.
class ImageInfoReplacedTest : public ImageInfoTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ImageInfoReplacedTest, AFileReplacedSinceItWasOpenedIsNotWritten)
{
    const bool byAnotherImage = GetParam();
    const QString path = writeSit(QStringLiteral("IR000013.SIT"), commentedScene());
    const QString other = writeSit(QStringLiteral("OTHER.SIT"), gradientScene());
    openAsStartFile(path);
    QByteArray replacement(156160, Qt::Uninitialized);
    if (byAnotherImage) {
        QFile image(other);
        ASSERT_TRUE(image.open(QIODevice::ReadOnly));
        replacement = image.readAll();
    } else {
        QRandomGenerator generator(7);
        for (char &byte : replacement)
            byte = char(generator.bounded(256));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(replacement), replacement.size());
    file.close();
    showCurrentInfo([&](frmImageInfo &info) {
        info.txtComment->setText(QStringLiteral("lands nowhere"));
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The comment and memo could not be saved.\r\n" + path
                        + "\r\nThe file has changed since it was opened.")
            .withIcon(MsgBoxIcon::Exclamation);
        info.Command2_Click();
        EXPECT_NE(info.result(), QDialog::Accepted);
        EXPECT_EQ(info.txtComment->Text(), "lands nowhere");
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), replacement);
    EXPECT_EQ(frame->ssComment->caption(), "Switchboard 4, left breaker");
}

INSTANTIATE_TEST_SUITE_P(Replacements, ImageInfoReplacedTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "byAnotherImage" : "byRandomBytes");
                         });

// Two saves from the view, one after the other: the second finds the file the first wrote,
// for each kind that holds the texts.
class ImageInfoSavesAgainTest : public ImageInfoTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(ImageInfoSavesAgainTest, TheViewSavesAgainIntoTheFileItWrote)
{
    const QString path = folder.filePath(QString::fromLatin1(GetParam()));
    if (path.endsWith(QLatin1String("SIT")))
        writeSit(QString::fromLatin1(GetParam()), commentedScene());
    else if (path.endsWith(QLatin1String("ROOF.TMP")))
        ASSERT_TRUE(Tmp2617Writer::writeFile(path, Tmp2617FileSpec()));
    else
        ASSERT_TRUE(TmpWriter::writeFile(path, TmpFileSpec()));
    openAsStartFile(path);
    for (const char *memo : {"first", "second"}) {
        showCurrentInfo([&](frmImageInfo &info) {
            info.txtMemo->setText(QString::fromLatin1(memo));
            info.Command2_Click();
        });
        const QString saved = path.endsWith(QLatin1String("SIT")) ? SitFileReader::readFile(path).image.memo
                                                                  : TmpFileReader::readFile(path).image.memo;
        EXPECT_EQ(saved, memo);
    }
    EXPECT_EQ(dialogs.pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImageInfoSavesAgainTest, testing::Values("IR000014.SIT", "ROOF.TMP", "HALL.TMP"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return QString::fromLatin1(info.param).section(QLatin1Char('.'), 0, 0).toStdString();
                         });
