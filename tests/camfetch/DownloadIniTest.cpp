/*
 * Tests DownloadIni, which reads and writes the download settings as DownloadIni::LineCount text
 * lines, each ending in CRLF. Numbers are written with blanks around them and read back without
 * the blanks. Short or missing files read as a full set of lines. A write that fails, or a text
 * holding a line break, never costs the lines the file already held. The failure reason and the
 * indexes of the lines not kept come back through write's optional pointer arguments.
 */
#include "downloadwindow/DownloadIni.h"

#include "platform/NativePath.h"
#include "platform/testing/FileSizeBoundedChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(DownloadIniTest, NumberLinesCarryBlanksAndReadBackWithoutThem)
{
    // A non-negative number gets a leading blank where a minus sign would stand, plus one trailing
    // blank, so 1 and -1 both take three characters.
    EXPECT_EQ(DownloadIni::numberLine(1), QStringLiteral(" 1 "));
    EXPECT_EQ(DownloadIni::numberLine(0), QStringLiteral(" 0 "));
    EXPECT_EQ(DownloadIni::numberLine(-1), QStringLiteral("-1 "));
    EXPECT_EQ(DownloadIni::numberValue(QStringLiteral(" 1 ")), 1);
    EXPECT_EQ(DownloadIni::numberValue(QStringLiteral("-1 ")), -1);
    // Reading ignores the blanks, so a bare "2" reads the same as " 2 ".
    EXPECT_EQ(DownloadIni::numberValue(QStringLiteral("2")), 2);
    // An empty string reads as 0.
    EXPECT_EQ(DownloadIni::numberValue(QString()), 0);
    // A number too large is not read as itself: 99999 comes back as 32767.
    EXPECT_EQ(DownloadIni::numberValue(QStringLiteral("99999")), 32767);
}

TEST(DownloadIniTest, TextsWithCommasStayOnTheirLinesAndShortFilesReadEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Download.ini"));
    // Every line that is not set below holds " 0 ", as written numbers do.
    QStringList lines(DownloadIni::LineCount, QStringLiteral(" 0 "));
    lines[0] = QStringLiteral("/home/a, b/pictures/");
    // Commas do not split a line into fields: each text comes back whole on its own line.
    lines[8] = QStringLiteral("20,5");
    ASSERT_TRUE(DownloadIni::write(path, lines));
    EXPECT_EQ(DownloadIni::read(path), lines);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("/home/a, b/pictures/\r\n 0 \r\n"));
    file.close();

    // A file of only two lines stands in for one written by hand or cut short.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("/x/\r\n 3 \r\n");
    file.close();
    const QStringList shortFile = DownloadIni::read(path);
    // The missing lines are still counted, so callers can index any of the LineCount entries;
    // index 16 is the last.
    ASSERT_EQ(shortFile.size(), DownloadIni::LineCount);
    EXPECT_EQ(shortFile[1], QStringLiteral(" 3 "));
    EXPECT_TRUE(shortFile[2].isEmpty() && shortFile[16].isEmpty());
    // A missing file reads as LineCount empty strings, not as an empty list.
    EXPECT_EQ(DownloadIni::read(dir.filePath(QStringLiteral("missing.ini"))), QStringList(DownloadIni::LineCount, QString()));
}

// A disk that fills during the write: Download.ini keeps its old lines, no partial file is
// left beside it and the reason is the system's own.
TEST(DownloadIniTest, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Download.ini"));
    QStringList old(DownloadIni::LineCount, QStringLiteral(" 1 "));
    old[0] = QStringLiteral("/home/ann/old/");
    ASSERT_TRUE(DownloadIni::write(path, old));
    QStringList lines(DownloadIni::LineCount, QStringLiteral(" 0 "));
    // The path makes the new contents longer than the 128-byte bound given below, so the write
    // cannot finish.
    lines[0] = QStringLiteral("/home/ann/") + QString(200, QLatin1Char('x')) + QLatin1Char('/');
    const FileSizeBoundedChild::Result result =
        FileSizeBoundedChild::run([&](QString &text) { return DownloadIni::write(path, lines, &text); }, 128);
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(result.answer);
    // EFBIG is what the system reports when a write passes the file-size limit, and that text is
    // passed on unchanged.
    EXPECT_EQ(result.text, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(DownloadIni::read(path), old);
    // Only Download.ini remains, so no half-written file was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Download.ini"});

    // A target in a folder that does not exist fails the write.
    EXPECT_FALSE(DownloadIni::write(dir.filePath(QStringLiteral("nofolder/Download.ini")), lines));
}

// A target folder named in Latin-1 bytes is written back as those very bytes.
TEST(DownloadIniTest, ATargetFolderThatIsNotUtf8KeepsItsBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Download.ini"));
    QStringList lines(DownloadIni::LineCount, QStringLiteral(" 0 "));
    lines[DownloadIni::TargetFolder] = NativePath::decode("/home/ann/K\xfchlhaus/");
    ASSERT_TRUE(DownloadIni::write(path, lines));
    EXPECT_EQ(DownloadIni::read(path), lines);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes of the name reach the file as they were, not re-encoded as UTF-8.
    EXPECT_TRUE(file.readAll().startsWith("/home/ann/K\xfchlhaus/\r\n"));
}

// A missing file, or a link to none, is no refusal: the window starts on its defaults and
// may write the file.
TEST(DownloadIniTest, AMissingFileIsNoRefusal)
{
    QTemporaryDir dir;
    QString refusal = QStringLiteral("unset");
    EXPECT_EQ(DownloadIni::read(dir.filePath(QStringLiteral("missing.ini")), &refusal),
              QStringList(DownloadIni::LineCount, QString()));
    // An empty refusal means "nothing to refuse", so the window can still write the file later.
    EXPECT_TRUE(refusal.isEmpty());
    const QString dangling = dir.filePath(QStringLiteral("Download.ini"));
    // The link points at a file that is never made, so it dangles.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere.ini")), dangling));
    refusal = QStringLiteral("unset");
    DownloadIni::read(dangling, &refusal);
    EXPECT_TRUE(refusal.isEmpty());
}

// A text holding a line break (LF, or a CR alone) cannot stand on its line: that line keeps
// what the file held, the other lines are written, and the file keeps its 17 lines.
TEST(DownloadIniTest, ATextWithALineBreakKeepsTheLineTheFileHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Download.ini"));
    QStringList old(DownloadIni::LineCount, QStringLiteral(" 1 "));
    old[DownloadIni::TargetFolder] = QStringLiteral("/home/ann/old/");
    old[DownloadIni::JpegQuality] = QStringLiteral("80");
    ASSERT_TRUE(DownloadIni::write(path, old));

    QStringList lines(DownloadIni::LineCount, QStringLiteral(" 0 "));
    lines[DownloadIni::TargetFolder] = QStringLiteral("/home/ann/new\nline/");
    // A CR on its own counts as a line break, just as LF does.
    lines[DownloadIni::JpegQuality] = QStringLiteral("9\r5");
    // Texts with no line break, such as "-20.0", are written as given.
    lines[DownloadIni::ManualMinimum] = QStringLiteral("-20.0");
    QList<int> notKept;
    // The last argument collects the indexes of the lines that kept their old values.
    ASSERT_TRUE(DownloadIni::write(path, lines, nullptr, nullptr, &notKept));
    EXPECT_EQ(notKept, (QList<int>{DownloadIni::TargetFolder, DownloadIni::JpegQuality}));

    QStringList expected = lines;
    expected[DownloadIni::TargetFolder] = old[DownloadIni::TargetFolder];
    expected[DownloadIni::JpegQuality] = old[DownloadIni::JpegQuality];
    EXPECT_EQ(DownloadIni::read(path), expected);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Each count equals LineCount, so every CR and LF in the file belongs to a line ending and
    // none came from a text.
    EXPECT_EQ(written.count("\r\n"), DownloadIni::LineCount);
    EXPECT_EQ(written.count('\n'), DownloadIni::LineCount);
    EXPECT_EQ(written.count('\r'), DownloadIni::LineCount);
}
