/*
 * Drives the browser's print command end to end and checks what the user would see. Each test
 * writes SIT files and opens the browser through the fixture. It then injects a printer list and
 * scripts the printer dialog, save dialog and message boxes in advance. BusyPanelLog records every
 * caption and progress value during the click. The PDF is read back word by word through PdfText,
 * and the layout is checked by comparing word boxes. When that reader is unavailable, the
 * read-back half of a test is skipped and only the in-browser checks count.
 */
#include "BrowserFixture.h"

#include "platform/testing/FakePrinters.h"
#include "platform/testing/FullDiskAtSync.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "platform/testing/PdfText.h"
#include "tests/platform/ScopedEnvironmentVariable.h"
#include "viewer/mainwindow/frmPrinter.h"

#include <QApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>

// Print as the user meets it: the printer choice or the PDF file, the busy panel while the
// page is built, and the printed page itself as poppler reads it back.
namespace {

// The busy panel's captions and the progress bar's values as they change.
struct BusyPanelLog
{
    // Uses receiver as the context object of both connections, so Qt drops them when the log is
    // destroyed. Construct the log after scripting the dialogs and just before the click, so that
    // only the print run's changes are recorded.
    explicit BusyPanelLog(const LoadIMG &browser)
    {
        QObject::connect(browser.SSPanel5, &ThreeDPanel::captionChanged, &receiver,
                         [this](const QString &caption) { captions << caption; });
        QObject::connect(browser.SSPanel6, &ThreeDPanel::floodPercentChanged, &receiver,
                         [this](int percent) { progress << percent; });
    }

    // Exists only as the connection context and is never used otherwise.
    QObject receiver;
    // Every caption in the order it was set, with repeats kept, so the whole sequence can be
    // compared with printingCaptions.
    QStringList captions;
    // Every percent in order; the tests expect ten steps from 10 to 100 followed by the reset to
    // 0.
    QList<int> progress;
};

// Adds to BrowserFixture an empty printer list, a temporary folder for the PDFs, and helpers that
// build the expected file names and caption sequences.
class LoadIMGPrintTest : public BrowserFixture
{
protected:
    // The folder head as the page shows it.
    QString head() const { return QDir(images).absolutePath(); }

    // Builds the zero-padded names that writeSits produces. For example, names(10, 3) gives
    // IMG010.SIT, IMG011.SIT and IMG012.SIT, which is page two when a page holds ten cells.
    static QStringList names(int first, int count)
    {
        QStringList listed;
        for (int i = first; i < first + count; ++i)
            listed << QStringLiteral("IMG%1.SIT").arg(i, 3, 10, QLatin1Char('0'));
        return listed;
    }

    // The browser as printing leaves it: ready for the next page build.
    static void expectReadyForThePageBuild(const LoadIMG &browser)
    {
        // After any print, successful or failed, the busy panel must be hidden again with its idle
        // caption. The progress bar must stay shown but reset to 0, and no override cursor may
        // remain.
        EXPECT_FALSE(browser.SSPanel5->isVisibleTo(&browser));
        EXPECT_EQ(browser.SSPanel5->caption(), "Loading Thumbnail");
        EXPECT_FALSE(browser.SSPanel6->isHidden());
        EXPECT_EQ(browser.SSPanel6->floodPercent(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    static QStringList printingCaptions(const QStringList &cells)
    {
        // The full sequence is a bare heading, one caption per printed cell, the hand-off, then
        // the idle caption. For three cells that makes 1 + 3 + 2 = 6 entries.
        QStringList expected{"Printing Thumbnail"};
        for (const QString &cell : cells)
            expected << "Printing Thumbnail " + cell;
        return expected << "Sending Thumbnails To Printer" << "Loading Thumbnail";
    }

    // No installed printers and no current one, so Print asks for a PDF file name through the save
    // dialog instead of opening the printer choice.
    FakePrinters noPrinters{{}, {}};
    // Output folder for the PDFs; the tests check that it holds only the files they expect
    // afterwards.
    QTemporaryDir output;
};

// The printer choice dialog's answer: OK on the printer in row (none selected for -1).
ScriptedDialogs::WindowAction choosePrinterRow(int row)
{
    // Row -1 leaves no current row, so OK is pressed with no printer selected. The test using it
    // expects nothing to be printed and the current printer to stay unchanged.
    return [row](QObject &window) {
        auto *dialog = qobject_cast<frmPrinter *>(&window);
        // A failed ASSERT here leaves only this handler, not the test, but the recorded failure
        // still fails the test.
        ASSERT_NE(dialog, nullptr);
        dialog->List1->setCurrentRow(row);
        dialog->Command1_Click();
    };
}

void cancelPrinterChoice(QObject &window)
{
    auto *dialog = qobject_cast<frmPrinter *>(&window);
    ASSERT_NE(dialog, nullptr);
    // Cancel is the first of the three ways to print nothing in the test below.
    dialog->Command2_Click();
}

const PdfText::Word *findWord(const PdfText::Page &page, const QString &text)
{
    // Linear search for the first word whose whole text equals the string. It returns null when no
    // single word matches. The pointer refers into page.words and is valid only while the page
    // lives.
    const auto found = std::find_if(page.words.cbegin(), page.words.cend(),
                                    [&text](const PdfText::Word &word) { return word.text == text; });
    return found == page.words.cend() ? nullptr : &*found;
}

TEST_F(LoadIMGPrintTest, TenThumbnailsBecomeALandscapePdfWithTheFolderHeadAndTheirCaptions)
{
    writeSits(10);
    const QString pdf = output.filePath("thumbnails.pdf");
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.printers = &noPrinters;
        dialogs.chooseFile(pdf).forKind(DialogKind::SaveFile);
        BusyPanelLog log(browser);
        // This uses the button itself rather than Command7_Click; with no printers, the scripted
        // save dialog supplies the PDF path.
        browser.Command7->click();
        EXPECT_EQ(log.captions, printingCaptions(names(0, 10)));
        // The same ten steps appear for three cells in the next test, so progress advances by a
        // fixed count rather than by the number of files.
        EXPECT_EQ(log.progress, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
        expectReadyForThePageBuild(browser);
        // Printing leaves this flag set; the no-choice test shows that the next Form_Activate only
        // clears it.
        EXPECT_TRUE(state.gSkipActivate);
        browser.Command2->click();
    });
    // Hidden files are listed too, so no temporary or partial file may remain beside the PDF.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"thumbnails.pdf"});

    const auto pages = PdfText::pages(pdf);
    if (!pages)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the printed page cannot be read back";
    ASSERT_EQ(pages->size(), 1);
    const PdfText::Page &page = pages->first();
    // A width greater than the height means the page was printed landscape.
    EXPECT_GT(page.size.width(), page.size.height()) << "landscape";
    const PdfText::Word *title = findWord(page, head());
    ASSERT_NE(title, nullptr) << head().toStdString();
    // The folder head must sit within 2 points of the horizontal centre.
    EXPECT_NEAR(title->box.center().x(), page.size.width() / 2, 2.0);

    const QStringList cells = names(0, 10);
    QList<QRectF> boxes;
    for (const QString &cell : cells) {
        const PdfText::Word *caption = findWord(page, cell);
        ASSERT_NE(caption, nullptr) << cell.toStdString();
        boxes << caption->box;
    }
    // Cells 0 to 4 must share the bottom edge of cell 0, and cells 5 to 9 that of cell 5, within
    // half a point. Together this gives two rows of five, with every caption below the title.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(boxes[i].top(), title->box.bottom());
        EXPECT_NEAR(boxes[i].bottom(), boxes[i < 5 ? 0 : 5].bottom(), 0.5) << "one row";
        // The first cell of each row has no left neighbour in its row, so the check starts at i %
        // 5 == 1.
        if (i % 5 > 0) {
            EXPECT_GT(boxes[i].left(), boxes[i - 1].right()) << "left to right";
        }
    }
    EXPECT_GT(boxes[5].top(), boxes[0].bottom()) << "the second five below the first";
}

TEST_F(LoadIMGPrintTest, TheLastPageOfThreeFilesFillsOnlyTheUpperRowAndTheProgressStillReachesAHundred)
{
    writeSits(13);
    const QString pdf = output.filePath("last page.pdf");
    showFrame();
    browse([&](LoadIMG &browser) {
        browser.printers = &noPrinters;
        // With 13 files and ten cells a page, the second page holds only IMG010 to IMG012.
        browser.Command6->click();
        ASSERT_EQ(captions(browser), names(10, 3));
        dialogs.chooseFile(pdf);
        BusyPanelLog log(browser);
        browser.Command7_Click();
        EXPECT_EQ(log.captions, printingCaptions(names(10, 3)));
        // Three cells still give ten progress steps ending at 100, as the test name requires.
        EXPECT_EQ(log.progress, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
        expectReadyForThePageBuild(browser);
        EXPECT_EQ(captions(browser), names(10, 3)) << "printing changes nothing of the page";
        browser.Command2->click();
    });

    const auto pages = PdfText::pages(pdf);
    if (!pages)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the printed page cannot be read back";
    ASSERT_EQ(pages->size(), 1);
    const PdfText::Page &page = pages->first();
    QStringList printed;
    for (const PdfText::Word &word : page.words)
        printed << word.text;
    // The page holds only the head and the three captions, in reading order; the seven empty cells
    // print nothing.
    EXPECT_EQ(printed, QStringList{head()} + names(10, 3));
    const qreal row = findWord(page, "IMG010.SIT")->box.bottom();
    for (const QString &cell : names(11, 2))
        EXPECT_NEAR(findWord(page, cell)->box.bottom(), row, 0.5) << cell.toStdString();
    // The row's bottom lies above half the page height, so the three cells fill only the upper
    // row.
    EXPECT_LT(row, page.size.height() / 2) << "the upper row";
}

TEST_F(LoadIMGPrintTest, NoChoiceOrNoFilePrintsNothingAndChangesNothing)
{
    writeSits(2);
    // The second printer is the current one, so a cancelled or empty choice can be checked against
    // it afterwards.
    FakePrinters installed{{"Office Laser", "Lab Inkjet"}, "Lab Inkjet"};
    showFrame();
    browse([&](LoadIMG &browser) {
        BusyPanelLog log(browser);
        browser.printers = &installed;
        // One handler per Print click: the first click meets the cancel, the second an OK with no
        // row selected.
        dialogs.handleWindow("frmPrinter", cancelPrinterChoice);
        dialogs.handleWindow("frmPrinter", choosePrinterRow(-1));
        browser.Command7_Click();
        browser.Command7_Click();
        EXPECT_EQ(installed.currentName(), "Lab Inkjet");

        browser.printers = &noPrinters;
        // With no printers, the save dialog is cancelled: the third way to print nothing.
        dialogs.cancelFile();
        browser.Command7_Click();

        // None of the three runs touched the busy panel.
        EXPECT_TRUE(log.captions.isEmpty());
        EXPECT_TRUE(log.progress.isEmpty());
        EXPECT_TRUE(state.gPrinterName.isEmpty());
        // The flag is set even though nothing was printed, because the dialogs alone set it.
        EXPECT_TRUE(state.gSkipActivate);
        browser.Form_Activate(); // the activation after the dialog only clears the flag
        EXPECT_FALSE(state.gSkipActivate);
        EXPECT_EQ(captions(browser), names(0, 2));
        browser.Command2->click();
    });
    EXPECT_TRUE(QDir(output.path()).isEmpty());
}

TEST_F(LoadIMGPrintTest, AFailedPrintSaysSoAndRestoresTheBusyPanelAndPointer)
{
    writeSits(4);
    // The user's existing file is made read-only, so writing over it must fail. Its contents are
    // checked unchanged at the end.
    const QString readOnly = output.filePath("kept.pdf");
    QFile kept(readOnly);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("the user's own file");
    kept.close();
    ASSERT_TRUE(kept.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    FakePrinters installed{{"Office Laser", "Lab Inkjet"}, "Lab Inkjet"};
    showFrame();
    browse([&](LoadIMG &browser) {
        // A printer that the system does not know cannot be started.
        browser.printers = &installed;
        // Row 0 is Office Laser, which differs from the current printer, so the test can see that
        // the choice is stored before the print fails.
        dialogs.handleWindow("frmPrinter", choosePrinterRow(0));
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The page of thumbnails could not be printed.")
            .withIcon(MsgBoxIcon::Exclamation);
        browser.Command7_Click();
        EXPECT_EQ(state.gPrinterName, "Office Laser");
        EXPECT_EQ(installed.currentName(), "Office Laser") << "the chosen printer stays the current one";
        expectReadyForThePageBuild(browser);

        browser.printers = &noPrinters;
        // Each pair holds a path and the errno whose strerror text must end the message. A missing
        // parent folder gives ENOENT and the read-only file gives EACCES.
        const std::pair<QString, int> refusals[] = {{output.filePath("no such folder/thumbnails.pdf"), ENOENT},
                                                    {readOnly, EACCES}};
        for (const auto &[pdf, error] : refusals) {
            SCOPED_TRACE(pdf.toStdString());
            dialogs.chooseFile(pdf);
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt("The page of thumbnails could not be written to " + pdf + ": "
                            + QString::fromLocal8Bit(std::strerror(error)) + ".")
                .withIcon(MsgBoxIcon::Exclamation);
            browser.Command7_Click();
            expectReadyForThePageBuild(browser);
        }
        // A folder full once the page is printed.
        const QString full = output.filePath("thumbnails.pdf");
        dialogs.chooseFile(full);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The page of thumbnails could not be written to " + full + ": "
                        + QString::fromLocal8Bit(std::strerror(ENOSPC)) + ".")
            .withIcon(MsgBoxIcon::Exclamation);
        {
            // Scoped to this one click, so later steps write to the disk normally.
            const FullDiskAtSync fullDisk;
            browser.Command7_Click();
        }
        expectReadyForThePageBuild(browser);
        // The private folder for the printed page cannot be made: that folder is named, not the PDF.
        QTemporaryDir elsewhere;
        // A plain file named temporary, which TMPDIR then points at. Making a folder under a file
        // fails with ENOTDIR.
        const QString notAFolder = elsewhere.filePath("temporary");
        QFile blocking(notAFolder);
        ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
        blocking.close();
        dialogs.chooseFile(full);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The page of thumbnails could not be written to " + full + ": the temporary folder "
                        + notAFolder + " could not hold the printed pages ("
                        + QString::fromLocal8Bit(std::strerror(ENOTDIR)) + ").")
            .withIcon(MsgBoxIcon::Exclamation);
        {
            // Set only for the duration of this click.
            const ScopedEnvironmentVariable temporary("TMPDIR", notAFolder);
            browser.Command7_Click();
        }
        expectReadyForThePageBuild(browser);
        // A page in place whose folder entry the disk did not confirm was written: so it is told.
        const QString doubted = output.filePath("doubted.pdf");
        dialogs.chooseFile(doubted);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt("The file was written; the system could not confirm that it is safe on disk.\r\n" + doubted
                        + "\r\n" + QString::fromLocal8Bit(std::strerror(EIO)))
            .withIcon(MsgBoxIcon::Exclamation);
        {
            const UnconfirmedFolderSync disk;
            browser.Command7_Click();
        }
        expectReadyForThePageBuild(browser);
        browser.Command2->click();
    });
    // Every scripted answer was consumed, so each failure really showed its message.
    EXPECT_EQ(dialogs.pendingCount(), 0);
    // Only the doubted PDF and the untouched kept.pdf remain; the full-disk run at thumbnails.pdf
    // left no file behind.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"doubted.pdf", "kept.pdf"}));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's own file");
}

} // namespace
