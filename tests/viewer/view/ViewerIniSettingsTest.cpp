/*
 * Tests of the five-line Viewer2.ini settings: source folder, target folder, image type, palette
 * and unit. fromLines parses lines already split, read parses a file and toLines gives the lines
 * back. write saves them with CR LF endings and the numbers padded by blanks (" 4 ").
 * TemporaryConfigHome gives a test its own config folder, so filePath points inside it for that
 * test.
 */
#include "viewer/view/ViewerIniSettings.h"

#include "platform/testing/FileSizeBoundedChild.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

// A missing file is not an error: both folders are empty, type and palette are 0, and the unit is
// F.
TEST(ViewerIniSettings, MissingFileGivesTheDefaults)
{
    TemporaryConfigHome home;
    const ViewerIniSettings settings = ViewerIniSettings::read(ViewerIniSettings::filePath());
    EXPECT_TRUE(settings.sourcePath.isEmpty());
    EXPECT_TRUE(settings.targetPath.isEmpty());
    EXPECT_EQ(settings.defaultImageType, 0);
    EXPECT_EQ(settings.defaultPalette, 0);
    EXPECT_EQ(settings.defaultUnit, "F");
}

// The same text goes on the type line and the palette line. Type is clamped to 0..6, so 9 gives 6.
// Palette above 10 falls to 0 instead (11 gives 0, 10 stays 10). Halves round to even: 2.5 gives 2
// and 3.5 gives 4. A leading number is taken from "5x". Values as large as ±40000 give 0 on both
// lines, even where 6 would otherwise come from clamping.
TEST(ViewerIniSettings, TypeAndPaletteLinesAreRoundedHalfEvenAndClamped)
{
    struct Case { const char *line; int type; int palette; };
    const Case cases[] = {
        {"9", 6, 9},       {"-2", 0, 0},  {"2.5", 2, 2},   {"3.5", 4, 4},    {"abc", 0, 0},
        {" 3 ", 3, 3},     {"11", 6, 0},  {"-3", 0, 0},    {"10", 6, 10},    {"6", 6, 6},
        {"40000", 0, 0},   {"-40000", 0, 0}, {"5x", 5, 5}, {"", 0, 0},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const ViewerIniSettings settings = ViewerIniSettings::fromLines({"a", "b", line, line, "C"});
        EXPECT_EQ(settings.defaultImageType, c.type) << "line " << c.line;
        EXPECT_EQ(settings.defaultPalette, c.palette) << "line " << c.line;
    }
}

// Only a line of exactly C or F counts; lowercase, padded, empty or longer text gives F.
TEST(ViewerIniSettings, UnitLineMustBeExactlyCOrF)
{
    struct Case { const char *line; const char *unit; };
    const Case cases[] = {{"C", "C"}, {"F", "F"}, {"c", "F"}, {" C", "F"}, {"C ", "F"}, {"", "F"}, {"Celsius", "F"}};
    for (const Case &c : cases)
        EXPECT_EQ(ViewerIniSettings::fromLines({"", "", "0", "0", c.line}).defaultUnit, c.unit) << "line '" << c.line << "'";
}

// Missing lines keep their defaults, and folder lines keep their blanks and closing slash.
TEST(ViewerIniSettings, ShortFileKeepsDefaultsForMissingLinesAndFoldersAreTakenUnchanged)
{
    const ViewerIniSettings settings = ViewerIniSettings::fromLines({" /data/in ", "/data/out/"});
    EXPECT_EQ(settings.sourcePath, " /data/in ");
    EXPECT_EQ(settings.targetPath, "/data/out/");
    EXPECT_EQ(settings.defaultImageType, 0);
    EXPECT_EQ(settings.defaultUnit, "F");
}

// CR LF endings are removed from the folders, blanks around numbers are allowed, and the sixth
// line is not read.
TEST(ViewerIniSettings, ReadsTheFileWithEitherLineEndAndIgnoresLinesAfterTheFifth)
{
    TemporaryConfigHome home;
    QFile file(ViewerIniSettings::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("/home/ann/Bilder\r\n/home/ann/Ziel\r\n 3 \r\n 5 \r\nC\r\nextra\n");
    file.close();
    const ViewerIniSettings settings = ViewerIniSettings::read(ViewerIniSettings::filePath());
    EXPECT_EQ(settings.sourcePath, "/home/ann/Bilder");
    EXPECT_EQ(settings.targetPath, "/home/ann/Ziel");
    EXPECT_EQ(settings.defaultImageType, 3);
    EXPECT_EQ(settings.defaultPalette, 5);
    EXPECT_EQ(settings.defaultUnit, "C");
}

TEST(ViewerIniSettings, TheUsersOwnFileComesBeforeTheShippedStartingSettings)
{
    TemporaryConfigHome home;
    // No starting settings lie beside the test program: nothing to read but the defaults.
    EXPECT_NE(ViewerIniSettings::filePathToRead(), ViewerIniSettings::filePath());
    QFile own(ViewerIniSettings::filePath());
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("/data\n/data\n3\n10\nC\n");
    own.close();
    EXPECT_EQ(ViewerIniSettings::filePathToRead(), ViewerIniSettings::filePath());
}

// A disk that fills during the write: Viewer2.ini keeps its old lines, no partial file is left
// beside it and the reason is the system's own.
TEST(ViewerIniSettings, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    TemporaryConfigHome home;
    const QString path = ViewerIniSettings::filePath();
    const ViewerIniSettings old = ViewerIniSettings::fromLines({"/home/ann/old/", "/home/ann/old/", "2", "3", "C"});
    QString error;
    ASSERT_TRUE(old.write(path, &error)) << error.toStdString();
    ViewerIniSettings changed = old;
    changed.sourcePath = QStringLiteral("/home/ann/") + QString(300, QLatin1Char('x')) + QLatin1Char('/');
    // The write runs under a file-size bound of 128 bytes, and the 300-character folder pushes the
    // file past it, so it fails with EFBIG.
    const FileSizeBoundedChild::Result result =
        FileSizeBoundedChild::run([&](QString &text) { return changed.write(path, &text); }, 128);
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(result.answer);
    EXPECT_EQ(result.text, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(ViewerIniSettings::read(path).toLines(), old.toLines());
    // Listing hidden files too, only Viewer2.ini matches, so no partial or temporary copy is left
    // beside it.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({"*Viewer2.ini*"}, QDir::Files | QDir::Hidden),
              QStringList{"Viewer2.ini"});
}

// A folder whose name holds a line break (LF, a CR alone, or both) cannot stand on its line:
// the line keeps what the file held there (nothing, where there was no file), the other
// settings are saved, the file keeps its five lines, and the folder is answered as not kept.
TEST(ViewerIniSettings, AFolderWithALineBreakKeepsTheLineTheFileHeld)
{
    struct Case
    {
        const char *what;
        bool fileBefore;
        QString source;
        QString target;
        QByteArray written;
        QList<int> notKept;
    };
    const QString oldSource = QStringLiteral("/home/ann/old/");
    const QString oldTarget = QStringLiteral("/home/ann/out/");
    // The new settings are always type 4, palette 7 and unit F, the default from construction.
    // Each expected file therefore differs from the old file's 2, 3 and C everywhere except the
    // refused folder line.
    const Case cases[] = {
        {"line feed in the source", true, "/home/ann/new\nline/", oldTarget,
         "/home/ann/old/\r\n/home/ann/out/\r\n 4 \r\n 7 \r\nF\r\n", {ViewerIniSettings::SourceFolder}},
        {"carriage return alone in the target", true, oldSource, "/home/ann/new\rline/",
         "/home/ann/old/\r\n/home/ann/out/\r\n 4 \r\n 7 \r\nF\r\n", {ViewerIniSettings::TargetFolder}},
        {"both ending in CR LF", true, "/home/ann/a\r\n", "/home/ann/b\r",
         "/home/ann/old/\r\n/home/ann/out/\r\n 4 \r\n 7 \r\nF\r\n",
         {ViewerIniSettings::SourceFolder, ViewerIniSettings::TargetFolder}},
        {"no file before", false, "/home/ann/new\nline/", "/home/ann/in/",
         "\r\n/home/ann/in/\r\n 4 \r\n 7 \r\nF\r\n", {ViewerIniSettings::SourceFolder}},
        {"blanks and tabs stand on a line", true, "/home/ann/a b\t/", "/home/ann/c /",
         "/home/ann/a b\t/\r\n/home/ann/c /\r\n 4 \r\n 7 \r\nF\r\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryConfigHome home;
        const QString path = ViewerIniSettings::filePath();
        QString error;
        if (c.fileBefore) {
            ASSERT_TRUE(ViewerIniSettings::fromLines({oldSource, oldTarget, "2", "3", "C"}).write(path, &error));
        }
        ViewerIniSettings changed;
        changed.sourcePath = c.source;
        changed.targetPath = c.target;
        changed.defaultImageType = 4;
        changed.defaultPalette = 7;
        QList<int> notKept;
        // The write still succeeds when a folder is not kept; that is reported only through
        // notKept, which lists the refused lines by index.
        ASSERT_TRUE(changed.write(path, &error, nullptr, &notKept)) << error.toStdString();
        EXPECT_EQ(notKept, c.notKept);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.written);
    }
}
