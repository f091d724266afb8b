#include "camfetch/CamfetchState.h"
#include "camfetch/Global.h"
#include "common/DateTimeText.h"
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "downloadwindow/DatePattern.h"
#include "downloadwindow/frmDownLoad.h"
#include "imaging/display/PaletteFile.h"
#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"
#include "platform/WholeFileWriter.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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

// The whole message about a palette.dta that cannot be read, its reason too, is in Camfetch's
// language.
TEST(StartProgramTest, APaletteFileThatCannotBeReadIsToldInTheProgramsLanguage)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath(QStringLiteral("short.dta"));
    ASSERT_TRUE(WholeFileWriter::writeWhole(shortFile, QByteArray(4, '\0')));
    const QString oneByte = dir.filePath(QStringLiteral("one.dta"));
    ASSERT_TRUE(WholeFileWriter::writeWhole(oneByte, QByteArray(1, '\0')));
    struct Case
    {
        QString path; // empty: none beside the program, as for the test program
        const char *english;
        const char *german;
        const char *spanish;
    };
    const Case cases[] = {
        {QString(), "it is missing", "sie fehlt", "falta"},
        {shortFile, "it holds 4 bytes instead of 18432", "sie enthält 4 Byte statt 18432",
         "contiene 4 bytes en lugar de 18432"},
        {oneByte, "it holds 1 byte instead of 18432", "sie enthält 1 Byte statt 18432",
         "contiene 1 byte en lugar de 18432"},
    };
    const char *const messages[] = {
        "The palette file palette.dta cannot be read (%1). Images are downloaded without BMP or JPEG pictures.",
        "Die Palettendatei palette.dta kann nicht gelesen werden (%1). Aufnahmen werden ohne BMP- oder JPEG-Bilder "
        "heruntergeladen.",
        "No se puede leer el archivo de paletas palette.dta (%1). Las imágenes se descargan sin archivos BMP ni JPEG.",
    };
    ProgramLanguage::Use(camfetchStringTable());
    for (const int language : {0, 1, 2}) {
        ProgramLanguage::SetOffset(language * 1000);
        for (const Case &each : cases) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", " << each.english);
            const char *reason = language == 0 ? each.english : language == 1 ? each.german : each.spanish;
            ScriptedDialogs dialogs;
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt(QString::fromUtf8(messages[language]).arg(QString::fromUtf8(reason)))
                .withIcon(MsgBoxIcon::Exclamation);
            CamfetchState state;
            EXPECT_FALSE(LoadPaletteFile(state, each.path));
            EXPECT_EQ(dialogs.pendingCount(), 0);
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].prompt, QString::fromUtf8(messages[language]).arg(QString::fromUtf8(reason)));
        }
    }
    ProgramLanguage::SetOffset(0);
}

// A settings store that is no file (here a folder) is told once as Camfetch starts, with the
// file and why, and the download window opens on its defaults.
TEST(StartProgramTest, ARefusedSettingsStoreIsToldOnceAtStart)
{
    testApplication();
    const TemporaryConfigHome home;
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Folder, SettingsStore::filePath()));
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The settings file %1 was not read (").arg(SettingsStore::filePath()))
        .withIcon(MsgBoxIcon::Exclamation);
    // The test program has no palette file beside it; that is told as the window loads.
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("palette.dta"));
    CamfetchState state;
    const std::unique_ptr<frmDownLoad> window(StartProgram(state));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(QFileInfo(SettingsStore::filePath()).isDir());
}

// A pipe in place of the config folder is told once as Camfetch starts, by its name: neither
// the store nor Download.ini is told on its own, and the window opens on its defaults.
TEST(StartProgramTest, AConfigFolderThatIsAPipeIsToldOnceAtStart)
{
    testApplication();
    const TemporaryConfigHome home;
    const QString folder = AppFolders::configDir();
    ASSERT_TRUE(QDir().rmdir(folder));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, folder.chopped(1)));
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The settings folder %1 cannot hold the settings (").arg(folder))
        .withIcon(MsgBoxIcon::Exclamation);
    // The test program has no palette file beside it; that is told as the window loads.
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("palette.dta"));
    CamfetchState state;
    const std::unique_ptr<frmDownLoad> window(StartProgram(state));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_FALSE(QFileInfo(folder.chopped(1)).isDir());
}

// Without a home folder (nor XDG_CONFIG_HOME) Camfetch starts on its defaults and says once,
// in its language, that its settings cannot be kept; closing the window writes no settings
// anywhere and says nothing more.
TEST(StartProgramTest, WithoutAHomeTheSettingsCannotBeKeptIsToldOnceAtStart)
{
    testApplication();
    const TemporaryConfigHome configHome; // puts XDG_CONFIG_HOME back
    qunsetenv("XDG_CONFIG_HOME");
    const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{});
    const ScopedRegionalSettings spanish(QStringLiteral("es_ES.UTF-8"));
    const QTemporaryDir workingFolder;
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
    ProgramLanguage::Use(camfetchStringTable());
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("No se puede guardar su configuración: no se encontró ninguna carpeta personal donde "
                                   "guardarla. El programa trabaja con su configuración predeterminada."))
        .withIcon(MsgBoxIcon::Exclamation);
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("palette.dta"));
    {
        CamfetchState state;
        std::unique_ptr<frmDownLoad> window(StartProgram(state));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(state.gLangIndex, 2);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->close();
    }
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(QDir(workingFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(configHome.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    ASSERT_TRUE(QDir::setCurrent(started));
    ProgramLanguage::SetOffset(0);
}
