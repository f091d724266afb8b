/*
 * Tests DownloadRules, the plain functions behind the download window. They cover what a standing
 * overwrite answer does to the next existing file, the bounds on JPEG quality, how picture names
 * and the status line are formed, how many lines the text band takes, and which files can be
 * converted.
 */
#include "downloadwindow/DownloadRules.h"
#include "downloadwindow/OverwriteAnswer.h"

#include <gtest/gtest.h>

using namespace DownloadRules;

// What each standing answer does to the next existing file: asked again, replaced, transferred.
TEST(DownloadRulesTest, OverwriteAnswersTable)
{
    struct Case {
        int answer;
        bool asksAgain;
        bool replaces;
        bool transfersExisting;
        bool transfersNew;
        int nextFile;
    };
    // AnswerNo skips only this file and forgets itself for the next one, while AnswerNoToAll still
    // lets files that do not exist yet be transferred.
    const Case cases[] = {
        {NothingAsked, true, false, true, true, NothingAsked},
        {AnswerYes, true, true, true, true, AnswerYes},
        {AnswerYesToAll, false, true, true, true, AnswerYesToAll},
        {AnswerNo, true, false, false, false, NothingAsked},
        {AnswerNoToAll, false, false, false, true, AnswerNoToAll},
        {AnswerCancel, true, false, false, false, AnswerCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(asks(c.answer), c.asksAgain);
        EXPECT_EQ(replaces(c.answer), c.replaces);
        // The second argument says whether the file already exists in the target folder.
        EXPECT_EQ(transfers(c.answer, true), c.transfersExisting);
        EXPECT_EQ(transfers(c.answer, false), c.transfersNew);
        EXPECT_EQ(forNextFile(c.answer), c.nextFile);
    }
}

TEST(DownloadRulesTest, JpegQualityOutsideFiveToHundredIsNinetyFive)
{
    // Anything that is not a number from 5 to 100 becomes 95; blanks around the digits are
    // accepted, so " 60 " gives 60.
    const std::pair<const char *, int> cases[] = {
        {"80", 80}, {"5", 5}, {"100", 100}, {"4", 95}, {"101", 95}, {"", 95}, {"good", 95}, {" 60 ", 60},
    };
    for (const auto &[typed, quality] : cases)
        EXPECT_EQ(jpegQuality(QString::fromLatin1(typed)), quality) << typed;
}

TEST(DownloadRulesTest, NamesAndStatusOfOneFile)
{
    // The folder and the name stay as they are; only the extension is swapped.
    EXPECT_EQ(picturePath(QStringLiteral("/t/DIR1/IMG0001.SIT"), QStringLiteral("bmp")), QStringLiteral("/t/DIR1/IMG0001.bmp"));
    EXPECT_EQ(pictureName(QStringLiteral("img0001.sit"), QStringLiteral("jpg")), QStringLiteral("img0001.jpg"));
    // The new extension is used in the case given, whatever the case of the name.
    EXPECT_EQ(pictureName(QStringLiteral("IMG0001.SIT"), QStringLiteral("bmp")), QStringLiteral("IMG0001.bmp"));
    // A single chosen format gives its extension in capitals, while two chosen give no mark.
    EXPECT_EQ(extensionMark(true, false, false), QStringLiteral(".SIT"));
    EXPECT_EQ(extensionMark(false, true, false), QStringLiteral(".BMP"));
    EXPECT_EQ(extensionMark(false, false, true), QStringLiteral(".JPG"));
    EXPECT_EQ(extensionMark(true, true, false), QString());
    // The verb, two blanks, the folder and the name are joined, followed by four dots.
    EXPECT_EQ(fileStatus(QStringLiteral("Downloading"), QStringLiteral("DCIM/"), QStringLiteral("IMG0001.SIT"), QStringLiteral(".SIT")),
              QStringLiteral("Downloading  DCIM/IMG0001.SIT...."));
    // With no mark, the name loses its extension.
    EXPECT_EQ(fileStatus(QStringLiteral("Downloading"), QString(), QStringLiteral("IMG0001.SIT"), QString()),
              QStringLiteral("Downloading  IMG0001...."));
}

TEST(DownloadRulesTest, BandLinesAndConvertibleFiles)
{
    // With the first flag off there are no band lines at all, whatever the other flags say.
    EXPECT_EQ(bandLines(false, true, true, true, true, true), 0);
    EXPECT_EQ(bandLines(true, true, true, false, false, false), 1);
    EXPECT_EQ(bandLines(true, false, true, true, true, true), 4);
    // The extension is matched without regard to case.
    EXPECT_TRUE(isConvertible(QStringLiteral("IMG0001.sit")));
    EXPECT_FALSE(isConvertible(QStringLiteral("NOTES.TXT")));
    // A bare "SIT" with no dot before it does not count.
    EXPECT_FALSE(isConvertible(QStringLiteral("SIT")));
}
