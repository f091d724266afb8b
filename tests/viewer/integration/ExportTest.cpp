/*
 * Integration tests of the export commands: BMP, JPEG, TXI and the composites, driven through the
 * frame's menu and its Save button. The test dialogs answer in order: each answer, chooseFile or
 * cancelFile call sets the reply for the next message box or file dialog, and dialogs.shown lists
 * what was shown, with prompts, icons and file-dialog requests. Written files are read back with
 * their format fixed and compared with the view's picture buffers, exactly for bitmaps and within
 * a per-channel tolerance for JPEG. SaveTxiTest first writes the sample files, then opens each
 * kind of image to check which ones the TXI export accepts.
 */
#include "AttachedImageFixture.h"

#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "imaging/imagefiles/BitmapFileHeader.h"
#include "platform/FileFacts.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "tools/imagewriters/SampleFiles.h"

#include <QAction>
#include <QDir>
#include <QImageReader>

#include <cerrno>
#include <cstring>

namespace {

// A file that cannot be opened reads as empty, so a file that was never written compares unequal
// to any content.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage readPicture(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    // The format is taken from the argument and not from the content, so a .txi file is read as a
    // bitmap.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

// The largest of the three colour-channel differences, with alpha ignored: (10, 20, 30) against
// (12, 25, 30) gives 5.
int largestChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

class ExportTest : public AttachedImageFixture
{
protected:
    // Keeps the image's path so that tests can check it after an export.
    void openSit() { openAsStartFile(sitPath = writeAttachedSit(QStringLiteral("wall.sit"))); }

    // The shown picture as colours, as the view's picture buffer holds it.
    QImage shownPicture() const
    {
        return view->Picbuf1->Picture().PictureObject().convertToFormat(QImage::Format_RGB32);
    }

    // Every target is in the fixture's folder, which the tests list to see what was written.
    QString target(const QString &name) const { return folder.filePath(name); }

    // The view's working picture of the palette-bar and composite pictures, as colours.
    QImage builtPicture() const { return view->Picbuf3->PictureObject().convertToFormat(QImage::Format_RGB32); }

    QString sitPath;
};

// With no image open, no command shows a question or a file dialog.
TEST_F(ExportTest, WithNoImageOpenNoCommandAsksAnything)
{
    showFrame();
    for (QAction *command : {frame->mnuSave, frame->mnuSaveJPG, frame->mnuSaveTXI, frame->mnuSaveCompBMP,
                             frame->mnuSaveCompJPG})
        command->trigger();
    frame->btnSaveBMP->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ExportTest, SaveBmpWithoutThePaletteBarWritesTheShownPicture)
{
    openSit();
    // No to the palette-bar question, which offers Yes, No and Cancel, exports the shown picture
    // alone.
    dialogs.answer(MsgBoxAnswer::No).withButtons(MsgBoxButtons::YesNoCancel).withPrompt("Temperature Data");
    dialogs.chooseFile(target("wall-shown.bmp"));
    frame->btnSaveBMP->click();

    // The two dialogs are the question, with no icon, and then the file dialog.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].icon, MsgBoxIcon::None);
    const FileDialogRequest &request = dialogs.shown()[1].file;
    // The proposal is the image's name with .BMP, in the image's folder.
    EXPECT_EQ(request.fileName, folder.filePath("wall.BMP"));
    EXPECT_EQ(request.filter, "Bitmap File (*.BMP)|*.BMP|All Images *.*|*.*");
    EXPECT_EQ(request.defaultExtension, "BMP");
    EXPECT_TRUE(request.confirmOverwrite);

    const QImage written = readPicture(target("wall-shown.bmp"), "bmp");
    ASSERT_EQ(written.size(), QSize(320, 240));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), shownPicture());
    // After a bitmap save, the view's buffer takes the name of the file it was saved to.
    EXPECT_EQ(view->Picbuf1->Picture().FileName(), target("wall-shown.bmp"));
    // Only the chosen file was written; no other bitmap appears in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList({"*.bmp"}, QDir::Files), QStringList{"wall-shown.bmp"});
}

TEST_F(ExportTest, SaveJpegWritesAtQuality95AndLeavesTheBufferABitmapBuffer)
{
    openSit();
    dialogs.answer(MsgBoxAnswer::No).withPrompt("Include the Palette Bar In The JPEG");
    dialogs.chooseFile(target("wall.JPG"));
    frame->mnuSaveJPG->trigger();

    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].file.fileName, folder.filePath("wall.JPG"));
    EXPECT_EQ(dialogs.shown()[1].file.filter, "JPEG Files (*.JPG)|*.JPG|All Files *.*|*.*");
    EXPECT_EQ(dialogs.shown()[1].file.defaultExtension, "JPG");
    const QImage written = readPicture(target("wall.JPG"), "jpeg").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(written.size(), QSize(320, 240));
    const QImage shown = shownPicture();
    int worst = 0;
    // Every seventh pixel in each direction is compared, and the worst channel difference must
    // stay within 24.
    for (int y = 0; y < 240; y += 7) {
        for (int x = 0; x < 320; x += 7)
            worst = std::max(worst, largestChannelDifference(written.pixel(x, y), shown.pixel(x, y)));
    }
    EXPECT_LE(worst, 24); // the smooth scene survives quality 95 closely

    // Unlike the bitmap save, the JPEG save leaves the buffer a bitmap buffer, with quality 0 and
    // no file name.
    const PictureBuffer &buffer = view->Picbuf1->Picture();
    EXPECT_EQ(buffer.FileFormat(), PictureBuffer::BmpFormat);
    EXPECT_EQ(buffer.JpegQuality(), 0);
    EXPECT_TRUE(buffer.FileName().isEmpty());
}

TEST_F(ExportTest, CancellingTheQuestionOrTheDialogWritesNothing)
{
    openSit();
    // Cancel ends the command before any file dialog.
    dialogs.answer(MsgBoxAnswer::Cancel);
    frame->mnuSave->trigger();
    EXPECT_EQ(dialogs.shown().size(), 1); // no file dialog after Cancel
    dialogs.answer(MsgBoxAnswer::No);
    dialogs.cancelFile();
    frame->mnuSave->trigger();
    dialogs.answer(MsgBoxAnswer::No);
    dialogs.cancelFile();
    frame->mnuSaveJPG->trigger();
    // After cancelled dialogs only the fixture's own files are in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"palette.dta", "wall.sit"}));
}

TEST_F(ExportTest, AnExportOverTheOpenImageIsRefused)
{
    openSit();
    const QByteArray original = contentsOf(sitPath);
    // The second path names the same file through "/./", so the refusal does not depend on how the
    // path is spelled.
    const QString sameFile[] = {sitPath, folder.path() + "/./wall.sit"};
    for (const QString &path : sameFile) {
        dialogs.answer(MsgBoxAnswer::No);
        dialogs.chooseFile(path);
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt("is the open image").withIcon(MsgBoxIcon::Exclamation);
        frame->mnuSave->trigger();
    }
    // The open image's file is unchanged and is still the open image.
    EXPECT_EQ(contentsOf(sitPath), original);
    EXPECT_EQ(state.image.gImagePath, sitPath);
}

TEST_F(ExportTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    openSit();
    const QString kept = target("kept.bmp");
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();
    // The file is read-only, so the write fails and its old contents must stay.
    ASSERT_TRUE(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    dialogs.answer(MsgBoxAnswer::No);
    dialogs.chooseFile(kept);
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt("read-only").withIcon(MsgBoxIcon::Exclamation);
    frame->mnuSave->trigger();
    EXPECT_EQ(contentsOf(kept), "an older picture");

    dialogs.answer(MsgBoxAnswer::No);
    // The folder "gone" does not exist; the write fails without creating it, and the buffer stays
    // a bitmap buffer.
    dialogs.chooseFile(target("gone/wall.jpg"));
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt("not saved");
    frame->mnuSaveJPG->trigger();
    EXPECT_FALSE(FileFacts::exists(target("gone")));
    EXPECT_EQ(view->Picbuf1->Picture().FileFormat(), PictureBuffer::BmpFormat);
}

// The reason a write failed is in the user's language too; only the system's own reason
// (the C library's) stays as the system gives it.
TEST_F(ExportTest, AFailedWriteIsReportedWhollyInTheChosenLanguage)
{
    struct Language
    {
        int offset;
        const char *notSaved;
        const char *readOnly;   // %1 the path
        const char *cannotWrite; // %1 the path, %2 the system's reason
    };
    const Language languages[] = {
        {1000, "Das Bild wurde nicht gespeichert. ", "Die Datei ist schreibgeschützt: %1",
         "%1 kann nicht geschrieben werden: %2"},
        {2000, "La imagen no se guardó. ", "El archivo es de solo lectura: %1", "No se puede escribir %1: %2"},
    };
    openSit();
    const QString readOnly = target("kept.bmp");
    QFile old(readOnly);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString missingFolder = target("gone/wall.jpg");
    // The system's reason comes from the C library and stays as the system gives it, untranslated.
    const QString noSuchFile = QString::fromLocal8Bit(std::strerror(ENOENT));
    for (const Language &language : languages) {
        SCOPED_TRACE(language.offset);
        ProgramLanguage::SetOffset(language.offset);
        dialogs.answer(MsgBoxAnswer::No);
        dialogs.chooseFile(readOnly);
        dialogs.answer(MsgBoxAnswer::Ok);
        frame->mnuSave->trigger();
        dialogs.answer(MsgBoxAnswer::No);
        dialogs.chooseFile(missingFolder);
        dialogs.answer(MsgBoxAnswer::Ok);
        frame->mnuSaveJPG->trigger();
        // Each save shows the palette-bar question, the file dialog and the report.
        ASSERT_GE(dialogs.shown().size(), 6);
        const QList<ShownDialog> saves = dialogs.shown().mid(dialogs.shown().size() - 6);
        // Each report is the language's "not saved" sentence followed by the reason, with the path
        // filled in.
        EXPECT_EQ(saves[2].prompt.toStdString(),
                  (QString::fromUtf8(language.notSaved) + QString::fromUtf8(language.readOnly).arg(readOnly)).toStdString());
        EXPECT_EQ(saves[5].prompt.toStdString(),
                  (QString::fromUtf8(language.notSaved)
                   + QString::fromUtf8(language.cannotWrite).arg(missingFolder, noSuchFile))
                      .toStdString());
    }
}

// An export in place whose folder entry the disk did not confirm was saved: the message says
// that the file was written, which file and what the system answered, in the user's language,
// never that the picture was not saved.
TEST_F(ExportTest, AnExportTheDiskDidNotConfirmIsToldAsWritten)
{
    openSit();
    struct Export
    {
        QAction *command;
        bool asksForThePaletteBar;
        const char *name;
    };
    // The composites ask no palette-bar question, so no No is queued for them.
    const Export exports[] = {
        {frame->mnuSave, true, "wall.bmp"},
        {frame->mnuSaveJPG, true, "wall.jpg"},
        {frame->mnuSaveCompBMP, false, "wall-COMP.bmp"},
        {frame->mnuSaveCompJPG, false, "wall-COMP.jpg"},
    };
    const char *const written[] = {
        "The file was written; the system could not confirm that it is safe on disk.",
        "Die Datei wurde geschrieben; das System konnte nicht bestätigen, dass sie sicher auf dem Datenträger steht.",
    };
    const QString inputOutputError = QString::fromLocal8Bit(std::strerror(EIO));
    for (const int language : {0, 1}) {
        ProgramLanguage::SetOffset(language * 1000);
        for (const Export &each : exports) {
            SCOPED_TRACE(testing::Message() << each.name << ", language " << language);
            // The language digit starts each name, so each pass writes a new file.
            const QString path = target(QString::number(language) + QLatin1String(each.name));
            if (each.asksForThePaletteBar)
                dialogs.answer(MsgBoxAnswer::No);
            dialogs.chooseFile(path);
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt(QString::fromUtf8(written[language]) + "\r\n" + path + "\r\n" + inputOutputError)
                .withIcon(MsgBoxIcon::Exclamation);
            {
                // The unconfirmed folder sync lasts only while the command runs.
                const UnconfirmedFolderSync disk;
                each.command->trigger();
            }
            EXPECT_EQ(dialogs.pendingCount(), 0);
            // The report must not say the picture was not saved, and the file must still read as a
            // picture.
            EXPECT_FALSE(dialogs.shown().constLast().prompt.contains(QStringLiteral("not saved")));
            EXPECT_FALSE(QImage(path).isNull());
        }
    }
    // Restores the default language for the tests that follow.
    ProgramLanguage::SetOffset(0);
}

TEST_F(ExportTest, WithThePaletteBarTheBuiltPictureIsWrittenAndStaysBuilt)
{
    openSit();
    // Yes builds the picture with the bar before the file dialog, so the built picture stays even
    // though the dialog is cancelled.
    dialogs.answer(MsgBoxAnswer::Yes);
    dialogs.cancelFile();
    frame->mnuSave->trigger();
    const QImage built = builtPicture();
    ASSERT_FALSE(built.isNull()); // built before the dialog, kept after its cancel
    EXPECT_GT(built.width(), 320);
    // The cancelled save wrote no bitmap under either case of the extension.
    EXPECT_EQ(QDir(folder.path()).entryList({"*.bmp", "*.BMP"}, QDir::Files), QStringList{});

    dialogs.answer(MsgBoxAnswer::Yes);
    dialogs.chooseFile(target("wall-bar.bmp"));
    frame->mnuSave->trigger();
    EXPECT_EQ(readPicture(target("wall-bar.bmp"), "bmp").convertToFormat(QImage::Format_RGB32), built);

    dialogs.answer(MsgBoxAnswer::Yes);
    dialogs.chooseFile(target("wall-bar.jpg"));
    frame->mnuSaveJPG->trigger();
    const QImage jpeg = readPicture(target("wall-bar.jpg"), "jpeg").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(jpeg.size(), built.size());
    EXPECT_LE(largestChannelDifference(jpeg.pixel(40, 40), built.pixel(40, 40)), 24);
    // A JPEG save of the built picture also leaves Picbuf3 as a bitmap buffer with quality 0.
    EXPECT_EQ(view->Picbuf3->FileFormat(), PictureBuffer::BmpFormat);
    EXPECT_EQ(view->Picbuf3->JpegQuality(), 0);
}

TEST_F(ExportTest, CompositesProposeTheirNamesAndCarryTheVisibleLightPicture)
{
    openSit();
    struct Case
    {
        QAction *command;
        const char *proposal;
        const char *filter;
        const char *extension;
        const char *format;
        int tolerance;
    };
    // The tolerance is added to 8: 0 for the lossless bitmap, 24 more for JPEG.
    const Case cases[] = {
        {frame->mnuSaveCompBMP, "wall-COMP.BMP", "Bitmap Files (*.BMP)|*.BMP", "BMP", "bmp", 0},
        {frame->mnuSaveCompJPG, "wall-COMP.JPG", "JPEG Files (*.JPG)|*.JPG", "JPG", "jpeg", 24},
    };
    for (const Case &c : cases) {
        dialogs.chooseFile(target(c.proposal));
        c.command->trigger();
        const FileDialogRequest &request = dialogs.shown().constLast().file;
        EXPECT_EQ(request.fileName, folder.filePath(c.proposal));
        EXPECT_EQ(request.filter, c.filter);
        EXPECT_EQ(request.defaultExtension, c.extension);

        const QImage built = builtPicture();
        const QImage written = readPicture(target(c.proposal), c.format).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(written.size(), built.size()) << c.proposal;
        // The composite holds the thermal picture, its bar and the photograph, so it is wider than
        // two thermal pictures.
        EXPECT_GT(built.width(), 2 * 320); // the thermal picture, its bar and the photograph
        // The photograph's colour fills the right end.
        const QPoint photo(built.width() - 20, built.height() / 2);
        EXPECT_LE(largestChannelDifference(written.pixel(photo), qRgb(0x30, 0x80, 0xC0)), 8 + c.tolerance)
            << c.proposal;
        // A composite save leaves no file name, a save quality of 0 and no override cursor behind.
        EXPECT_TRUE(view->Picbuf3->FileName().isEmpty());
        EXPECT_EQ(view->Picbuf3->SaveQuality(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ExportTest, ACancelledCompositeBuildsNothing)
{
    openSit();
    // The file dialog comes before the build, so cancelling it leaves Picbuf3 empty.
    dialogs.cancelFile();
    frame->mnuSaveCompBMP->trigger();
    EXPECT_TRUE(view->Picbuf3->IsEmpty());
}

class SaveTxiTest : public ExportTest
{
protected:
    void SetUp() override
    {
        QString error;
        // writeAll gives an empty result when it fails, with the reason in error.
        ASSERT_FALSE(SampleFiles::writeAll(folder.path(), &error).isEmpty()) << error.toStdString();
    }

    // The words the shown range gives: its scale texts in tenths of a degree Celsius.
    static qint16 tenthsCelsius(const QString &scaleText, const QString &unit)
    {
        // Converts back from the display unit: "95.9" in F gives 63.9 × 5 / 9 = 35.5, that is 355
        // tenths.
        const double shown = ParseNumber(scaleText);
        return qint16(RoundHalfEven((unit == QLatin1String("F") ? (shown - 32) * 5 / 9 : shown) * 10));
    }

    BitmapFileHeader saveTxi(const QString &name)
    {
        dialogs.chooseFile(target(name));
        frame->mnuSaveTXI->trigger();
        const QByteArray bytes = contentsOf(target(name));
        const std::optional<BitmapFileHeader> header = BitmapFileHeader::parse(bytes);
        EXPECT_TRUE(header) << name.toStdString();
        // An empty header stands in when parsing fails, so the test can go on to its other checks.
        return header.value_or(BitmapFileHeader{});
    }
};

TEST_F(SaveTxiTest, ACalibratedBitmapCarriesTheShownRangeInDegreesCelsiusInEitherUnit)
{
    openAsStartFile(folder.filePath("samplecal.bmp"));
    ASSERT_TRUE(state.image.gRadiometric);
    // The expected words are taken from the scale texts while the display is in Celsius.
    const qint16 low = tenthsCelsius(state.gScaleBottomText, "C");
    const qint16 high = tenthsCelsius(state.gScaleTopText, "C");

    const BitmapFileHeader celsius = saveTxi("cal-c.txi");
    ASSERT_EQ(dialogs.shown().size(), 1);
    const FileDialogRequest &request = dialogs.shown()[0].file;
    // The proposal is a bare name, and the dialog starts in the source folder.
    EXPECT_EQ(request.fileName, "samplecal.TXI");
    EXPECT_EQ(request.initialFolder, state.gSourcePath);
    EXPECT_EQ(request.filter, "TXI Files (*.TXI)|*.TXI");
    EXPECT_EQ(request.defaultExtension, "TXI");
    EXPECT_EQ(celsius.bfReserved1, low);
    EXPECT_EQ(celsius.bfReserved2, high);
    // Unlike the bitmap save, the TXI export keeps the buffer's name at the image's own path.
    EXPECT_EQ(view->Picbuf1->Picture().FileName(), state.image.gImagePath);

    frame->SSOption2->click();
    ASSERT_EQ(state.gTempUnit, "F");
    const BitmapFileHeader fahrenheit = saveTxi("cal-f.txi");
    // After the switch to Fahrenheit the words are the same, since the export always writes
    // Celsius.
    EXPECT_EQ(fahrenheit.bfReserved1, low);
    EXPECT_EQ(fahrenheit.bfReserved2, high);
    EXPECT_EQ(tenthsCelsius(state.gScaleTopText, "F"), high);

    // Apart from the two words the file is the shown picture as a bitmap.
    const QImage written = readPicture(target("cal-c.txi"), "bmp");
    // Read as a bitmap, the TXI is the shown picture.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), shownPicture());
}

TEST_F(SaveTxiTest, ARecordingProposesTheFrameNumberAndOtherKindsAreNotExported)
{
    openAsStartFile(folder.filePath("sample.rti"));
    ASSERT_EQ(state.image.gImageType, 6);
    // With frame 12 chosen, the proposal is named after that frame.
    state.image.gFrameIndex = 12;
    saveTxi("Frame12.TXI");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].file.fileName, "Frame12.TXI");

    // For these kinds, and for the SIT image, the command shows no dialog, so only the first file
    // dialog stays in the count.
    const char *const notExported[] = {"sample.txi", "sample.tmp", "sample.bin"};
    for (const char *name : notExported) {
        openAsStartFile(folder.filePath(name));
        ASSERT_TRUE(state.image.isOpen()) << name;
        frame->mnuSaveTXI->trigger();
    }
    openSit();
    frame->mnuSaveTXI->trigger();
    EXPECT_EQ(dialogs.shown().size(), 1);
}
