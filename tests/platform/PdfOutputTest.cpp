/*
 * Tests PdfOutput::write, which runs a printing callback on a QPrinter and must replace the target
 * PDF only when the whole file was written. Each test starts from a report.pdf holding "the old
 * file"; after every failure the old contents are checked and the folder must list only that file,
 * so no temporary is left beside it. Failures are forced by a size limit on a child process, a
 * size limit set once printing is done, a disk full at sync, a TMPDIR that names a file, a missing
 * folder and a read-only target. Each expected reason is compared against strerror's words for the
 * matching errno.
 */
#include "platform/widgets/PdfOutput.h"
#include "ScopedEnvironmentVariable.h"
#include "platform/testing/FileSizeBoundedChild.h"
#include "platform/testing/FullDiskAtSync.h"
#include "platform/testing/ScopedFileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// The system's own wording for an errno, decoded in the local encoding, so the expected reasons
// read as the running system words them.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // An empty array when the file cannot be opened, so a missing target never compares equal to
    // "the old file".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A page with text and a picture, some kilobytes of PDF.
bool printPage(QPrinter &printer)
{
    QPainter painter;
    // When the painter cannot start on the printer the callback reports failure at once.
    if (!painter.begin(&printer))
        return false;
    painter.drawText(QPointF(200, 200), QStringLiteral("Switchboard 4, left breaker"));
    // Text plus a 96 by 96 picture of varying colours gives a PDF of some kilobytes, which the
    // size-limit cases below need (they require more than 2000 bytes).
    QImage picture(96, 96, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));
    }
    painter.drawImage(QPointF(200, 400), picture);
    // The result of end is what the callback returns, so a painter that could not finish counts as
    // a failed print.
    return painter.end();
}

} // namespace

class PdfOutputTest : public ::testing::Test
{
protected:
    // Every test starts with a target that already holds "the old file", so each one can check
    // that a failure left it untouched.
    void SetUp() override
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    // Hidden files are listed too, so a hidden temporary left beside the target would show.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    // Built from folder, which is declared first and so is constructed first; swapping the two
    // members would read an unmade folder.
    const QString target = folder.filePath(QStringLiteral("report.pdf"));
};

// The printer never reports a write the disk refused: a PDF cut short while it was printed
// must not be taken for a finished one, and the reason given is the system's, for the
// temporary folder that the printer filled.
TEST_F(PdfOutputTest, ADiskThatFillsWhilePrintingKeepsTheOldFile)
{
    QTemporaryDir elsewhere;
    const QString unbounded = elsewhere.filePath(QStringLiteral("unbounded.pdf"));
    // One unlimited print into another folder gives the full size, from which the limits of the
    // cases below are taken.
    ASSERT_TRUE(PdfOutput::write(unbounded, printPage));
    const long whole = long(contentsOf(unbounded).size());
    ASSERT_GT(whole, 2000);

    struct Case
    {
        const char *what;
        long maximumBytes;
    };
    // Half the size cuts the file in the middle; one byte short checks that the failure of the
    // very last write is caught too.
    const Case cases[] = {{"full in the middle", whole / 2}, {"full before the last byte", whole - 1}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // The write runs in a child process whose file size is bounded to maximumBytes; finished,
        // answer and text carry back whether it ended, what write returned and the reason it gave.
        const FileSizeBoundedChild::Result result = FileSizeBoundedChild::run(
            [&](QString &reason) { return PdfOutput::write(target, printPage, &reason); }, each.maximumBytes);
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.answer);
        // The reason names the temporary folder, where the printer writes first, and ends with
        // EFBIG, the error for passing the file size limit.
        EXPECT_TRUE(result.text.startsWith("the temporary folder ")) << result.text.toStdString();
        EXPECT_TRUE(result.text.endsWith(" could not hold the printed pages (" + systemReason(EFBIG) + ")"))
            << result.text.toStdString();
        EXPECT_EQ(contentsOf(target), "the old file");
        EXPECT_EQ(filesInFolder(), QStringList{"report.pdf"});
    }

    // With room for twice the size the same child run succeeds, so the failures above come from
    // the limit and not from the child set-up.
    const FileSizeBoundedChild::Result roomy =
        FileSizeBoundedChild::run([&](QString &) { return PdfOutput::write(target, printPage); }, 2 * whole);
    ASSERT_TRUE(roomy.finished);
    EXPECT_TRUE(roomy.answer);
    EXPECT_TRUE(contentsOf(target).startsWith("%PDF"));
    EXPECT_EQ(filesInFolder(), QStringList{"report.pdf"});
}

TEST_F(PdfOutputTest, AFailedPrintLeavesTheOldFile)
{
    QString reason;
    // A callback that reports failure stands for a printer that did not finish; no system error is
    // involved, so the reason is a fixed text.
    EXPECT_FALSE(PdfOutput::write(target, [](QPrinter &) { return false; }, &reason));
    EXPECT_EQ(reason, "the printer did not finish the PDF file");
    EXPECT_EQ(contentsOf(target), "the old file");
    EXPECT_EQ(filesInFolder(), QStringList{"report.pdf"});
}

// The folder of the PDF is full once the printer is done: the old file stays, and the
// reason is the system's own.
TEST_F(PdfOutputTest, AFullFolderKeepsTheOldFileAndGivesTheSystemsReason)
{
    {
        SCOPED_TRACE("refused as it is written");
        // Held in an optional so the limit starts only inside the callback, after the pages are
        // printed, and ends right after write returns.
        std::optional<ScopedFileSizeLimit> fullFolder;
        QString reason;
        EXPECT_FALSE(PdfOutput::write(
            target,
            [&](QPrinter &printer) {
                const bool printed = printPage(printer);
                // A 100-byte limit begins once printing is done, so the step that writes the
                // finished PDF into the target's folder is refused.
                fullFolder.emplace(100);
                return printed;
            },
            &reason));
        // Lifted before any further checks write files.
        fullFolder.reset();
        EXPECT_EQ(reason, systemReason(EFBIG));
    }
    {
        SCOPED_TRACE("refused when it is synced");
        // While it lives, the test expects the sync of the written file to fail, with ENOSPC as
        // the reason.
        const FullDiskAtSync fullDisk;
        QString reason;
        EXPECT_FALSE(PdfOutput::write(target, printPage, &reason));
        EXPECT_EQ(reason, systemReason(ENOSPC));
    }
    EXPECT_EQ(contentsOf(target), "the old file");
    EXPECT_EQ(filesInFolder(), QStringList{"report.pdf"});
}

// The printer's private folder cannot be made where temporary files go (TMPDIR names a file):
// the reason names that place, never reads as the chosen PDF's own, and the old file stays.
TEST_F(PdfOutputTest, ATemporaryFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir elsewhere;
    const QString notAFolder = elsewhere.filePath(QStringLiteral("temporary"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString reason;
    {
        // TMPDIR names an ordinary file only inside this block; leaving the block restores the
        // variable.
        const ScopedEnvironmentVariable temporary("TMPDIR", notAFolder);
        EXPECT_FALSE(PdfOutput::write(target, printPage, &reason));
    }
    // The reason holds the path of the place that could not serve as a folder and ENOTDIR, and so
    // cannot be read as a fault of report.pdf itself.
    EXPECT_EQ(reason, "the temporary folder " + notAFolder + " could not hold the printed pages ("
                          + systemReason(ENOTDIR) + ")");
    EXPECT_EQ(contentsOf(target), "the old file");
    EXPECT_EQ(filesInFolder(), QStringList{"report.pdf"});
}

TEST_F(PdfOutputTest, AFolderThatIsNotThereOrAReadOnlyFileIsRefusedWithTheSystemsReason)
{
    QString reason;
    // The folder "gone" does not exist, so the reason is ENOENT.
    EXPECT_FALSE(PdfOutput::write(folder.filePath(QStringLiteral("gone/report.pdf")), printPage, &reason));
    EXPECT_EQ(reason, systemReason(ENOENT));
    // With only the owner's read bit left the target cannot be written, so the reason is EACCES;
    // reason is reused and overwritten by this second call.
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
    EXPECT_FALSE(PdfOutput::write(target, printPage, &reason));
    EXPECT_EQ(reason, systemReason(EACCES));
    EXPECT_EQ(contentsOf(target), "the old file");
}
