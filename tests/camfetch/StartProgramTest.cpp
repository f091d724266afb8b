#include "camfetch/CamfetchState.h"
#include "common/DateTimeText.h"
#include "downloadwindow/DatePattern.h"
#include "imaging/display/PaletteFile.h"
#include "platform/WholeFileWriter.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(StartProgramTest, DatePatternFollowsTheShortDateOf20January1999)
{
    const std::pair<const char *, const char *> cases[] = {
        {"20.01.99", "d/mm/yyyy"},   // day first
        {"20/01/1999", "d/mm/yyyy"},
        {"1/20/99", "m/dd/yyyy"},    // month first
        {"1999-01-20", "m/dd/yyyy"}, // year first
        {"", "m/dd/yyyy"},
    };
    for (const auto &[shortDate, pattern] : cases)
        EXPECT_EQ(DatePatternFor(QString::fromLatin1(shortDate)), QString::fromLatin1(pattern)) << shortDate;
}

// The text band writes the date with the system's own separator: German settings show
// 4 July 2005 as 4.07.2005, not 4/07/2005.
TEST(StartProgramTest, DatePatternCarriesTheSystemsDateSeparator)
{
    const std::pair<const char *, const char *> cases[] = {
        {"20.01.99", "4.07.2005"},    // German
        {"20/01/1999", "4/07/2005"},  // Spanish, British
        {"20-01-1999", "4-07-2005"},
        {"20. 01. 1999", "4. 07. 2005"},
        {"1/20/99", "7/04/2005"},     // American
        {"1999-01-20", "7-04-2005"},  // year first: month first, the separator kept
        {"20 janv. 1999", "4/07/2005"}, // a month name: no separator a pattern can carry
        {"", "7/04/2005"},
    };
    for (const auto &[shortDate, shown] : cases) {
        const QString pattern = SeparatedDatePatternFor(QString::fromLatin1(shortDate));
        EXPECT_EQ(FormatDate(QDate(2005, 7, 4), pattern), QString::fromLatin1(shown)) << shortDate;
    }
}

// The pattern that Camfetch starts with follows the system's own short date form.
TEST(StartProgramTest, SystemDatePatternFollowsTheRegionalSettings)
{
    const std::pair<const char *, const char *> cases[] = {
        {"de_DE.UTF-8", "d.mm.yyyy"},
        {"es_ES.UTF-8", "d/mm/yyyy"},
        {"en_US.UTF-8", "m/dd/yyyy"},
    };
    for (const auto &[locale, pattern] : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LC_TIME", "LANG"})
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(locale));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(SYSTEM_DATE_PATTERN_PROBE), QStringList());
        ASSERT_TRUE(probe.waitForFinished(-1)) << locale;
        ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit) << locale;
        EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()), QString::fromLatin1(pattern)) << locale;
    }
}

// palette.dta read whole fills palettes 0 to 17; one that cannot be read (here too short,
// then missing) leaves the table as it was and is told once, however often it is loaded.
TEST(StartProgramTest, APaletteFileThatCannotBeReadIsToldOnceAndChangesNothing)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("palette.dta"));
    QByteArray bytes(PaletteFile::Size, '\0');
    bytes.replace(0, 4, QByteArray::fromHex("11223300")); // palette 0, entry 0
    ASSERT_TRUE(WholeFileWriter::writeWhole(whole, bytes));
    const QString shortFile = dir.filePath(QStringLiteral("short.dta"));
    ASSERT_TRUE(WholeFileWriter::writeWhole(shortFile, bytes.left(4)));

    CamfetchState state;
    state.gPalettes[18][0] = 0xABCDEF;
    EXPECT_TRUE(LoadPaletteFile(state, whole));
    EXPECT_EQ(state.gPalettes[0][0], 0x332211u);
    EXPECT_EQ(state.gPalettes[18][0], 0xABCDEFu); // never filled from the file

    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The palette file palette.dta cannot be read ("))
        .withIcon(MsgBoxIcon::Exclamation);
    EXPECT_FALSE(LoadPaletteFile(state, shortFile));
    EXPECT_FALSE(LoadPaletteFile(state, dir.filePath(QStringLiteral("missing.dta"))));
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(state.gPalettes[0][0], 0x332211u);
}
