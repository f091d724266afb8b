#include "ViewerWindowsFixture.h"

#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/view/Main.h"
#include "viewer/view/ViewerIniSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace {

void writeIni(const QByteArray &text)
{
    QFile file(ViewerIniSettings::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(StartFile, CommandLineTextGivesTheStartFile)
{
    struct Case { const char *text; const char *file; };
    const Case cases[] = {
        {"", ""},
        {"\"/data/day one/a.sit\"", "/data/day one/a.sit"},
        {"/data/day one/a.sit", "/data/day one/a.sit"},
        {"\"/data/a.sit\" more", "\"/data/a.sit\" more"},
        {"\"", ""},
        {"\"\"", ""},
        {" /data/a.sit ", " /data/a.sit "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Main::StartFileFromCommandLine(QString::fromUtf8(c.text)), QString::fromUtf8(c.file)) << c.text;
}

using MainTest = ViewerWindowsFixture;

TEST_F(MainTest, FormLoadSetsTheDefaultsReadsTheSettingsAndStartsTheTimer)
{
    writeIni("/data/in\n/data/out\n5\n7\nC\n");
    state.gSkipActivate = true;
    state.gOpenBusy = true;
    Main splash(state, *frame, QStringLiteral("\"/data/a b.sit\""));
    splash.Form_Load();

    EXPECT_EQ(state.gLangIndex, 0);
    EXPECT_EQ(state.gLangOffset, 0);
    EXPECT_EQ(state.gSourcePath, "/data/in");
    EXPECT_EQ(state.gTargetPath, "/data/out");
    EXPECT_EQ(state.gDefaultImageType, 5);
    EXPECT_EQ(state.image.gImageType, 5);
    EXPECT_EQ(state.gImageTypeFilter, 6);
    EXPECT_EQ(state.gDefaultPalette, 7);
    EXPECT_EQ(state.gDefaultUnit, "C");
    EXPECT_EQ(state.gTempUnit, "C");
    EXPECT_EQ(state.gStartFile, "/data/a b.sit");
    EXPECT_FALSE(state.gSkipActivate);
    EXPECT_FALSE(state.gOpenBusy);
    EXPECT_EQ(state.gViewportWidth, 6200);
    EXPECT_EQ(state.gViewportHeight, 4650);
    EXPECT_EQ(state.gScaleTopText, "255");
    EXPECT_EQ(state.gScaleBottomText, "0");
    EXPECT_EQ(state.gButtonFaceColor, 0xC0C0C0u);
    EXPECT_GT(state.gCaptionHeight, 0);
    EXPECT_EQ(state.gCaptionHeight % 15, 0);

    EXPECT_EQ(splash.windowTitle(), "Orsen");
    EXPECT_EQ(splash.SSPanel1->caption(), "Pyrelle Viewer");
    EXPECT_TRUE(splash.Label1->text().startsWith("Version "));
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_EQ(splash.Timer1->interval(), 2000);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(MainTest, WithoutSettingsFileTheOpenButtonNamesBmpAndTheUnitIsFahrenheit)
{
    Main splash(state, *frame, QString());
    splash.Form_Load();
    EXPECT_EQ(state.image.gImageType, 0);
    EXPECT_EQ(state.gTempUnit, "F");
    EXPECT_TRUE(state.gStartFile.isEmpty());
    splash.Timer1_Timer();
    EXPECT_EQ(frame->btnOpenImage->toolTip(), "Load BMP Images");
}

TEST_F(MainTest, GermanSettingCaptionsTheSplashInGerman)
{
    SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1");
    Main splash(state, *frame, QString());
    splash.Form_Load();
    EXPECT_EQ(state.gLangIndex, 1);
    EXPECT_EQ(state.gLangOffset, 1000);
    EXPECT_EQ(ProgramLanguage::Offset(), 1000);
    EXPECT_EQ(splash.SSPanel4->caption(), GetLangString(134, {}));
    EXPECT_TRUE(splash.SSPanel4->caption().contains("Alle Rechte"));
}

// A settings store that is no file (here a folder) is told once at start, in the language of
// the regional settings since the store names none, and the program starts on its defaults.
TEST_F(MainTest, ARefusedSettingsStoreIsToldOnceAtStart)
{
    ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Folder, SettingsStore::filePath()));
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("Die Einstellungsdatei %1 wurde nicht gelesen").arg(SettingsStore::filePath()))
        .withIcon(MsgBoxIcon::Exclamation);
    Main splash(state, *frame, QString());
    splash.Form_Load();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(state.gLangIndex, 1);
    EXPECT_TRUE(QFileInfo(SettingsStore::filePath()).isDir());
}

// Without a home folder (nor XDG_CONFIG_HOME) the settings have no place: Viewer says so once
// as it starts, in its language, and starts on its defaults.
TEST_F(MainTest, WithoutAHomeTheSettingsCannotBeKeptIsToldOnceAtStart)
{
    ScopedRegionalSettings spanish(QStringLiteral("es_ES.UTF-8"));
    qunsetenv("XDG_CONFIG_HOME"); // the fixture's config home puts it back
    const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{});
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("No se puede guardar su configuración: no se encontró ninguna carpeta personal donde "
                                   "guardarla. El programa trabaja con su configuración predeterminada."))
        .withIcon(MsgBoxIcon::Exclamation);
    Main splash(state, *frame, QString());
    splash.Form_Load();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(state.gLangIndex, 2);
    EXPECT_EQ(state.gTempUnit, "F");
    EXPECT_TRUE(ViewerIniSettings::filePath().isEmpty());
}

// A Viewer2.ini whose links lead round in a loop is no missing file: it is told once at
// start, the program starts on its defaults and Save Changes leaves the loop as it is.
TEST_F(MainTest, AViewer2IniThatIsALinkLoopIsToldOnceAndNeverSavedOver)
{
    const QString path = ViewerIniSettings::filePath();
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::LinkLoop, path));
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The settings file %1 was not read (its symbolic links lead round in a loop).").arg(path))
        .withIcon(MsgBoxIcon::Exclamation);
    Main splash(state, *frame, QString());
    splash.Form_Load();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(state.gTempUnit, "F");
    QString error;
    EXPECT_FALSE(ViewerIniSettings().write(path, &error));
    EXPECT_EQ(error, "its symbolic links lead round in a loop");
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

// A config folder whose links lead round in a loop is told once at start, by its name: neither
// the store nor Viewer2.ini, both refused with it, is told on its own.
TEST_F(MainTest, AConfigFolderThatIsALinkLoopIsToldOnceAtStart)
{
    const QString folder = AppFolders::configDir();
    ASSERT_TRUE(QDir().rmdir(folder));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::LinkLoop, folder.chopped(1)));
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The settings folder %1 cannot hold the settings (its symbolic links lead round in a "
                                   "loop).")
                        .arg(folder))
        .withIcon(MsgBoxIcon::Exclamation);
    Main splash(state, *frame, QString());
    splash.Form_Load();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(QFileInfo(folder.chopped(1)).isSymLink());
}

// splash -> 2000 ms -> frame -> view activation -> 100 ms -> start-up file opened
TEST_F(MainTest, StartUpSequenceShowsFrameAndViewAndOpensTheStartFile)
{
    writeIni("/data\n/data\n3\n2\nC\n");
    auto *splash = new Main(state, *frame, QStringLiteral("/data/day one/A.sit"));
    splash->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Main> splashGuard(splash);
    splash->Form_Load();
    splash->show();
    EXPECT_TRUE(splash->Timer1->isActive());

    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isVisible(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return splashGuard.isNull(); }, 20000)); // closed and discarded
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    ASSERT_NE(frame->viewPict(), nullptr);
    EXPECT_TRUE(frame->viewPict()->isVisible());
    EXPECT_EQ(paletteLoads, 1);
    EXPECT_EQ(frame->Combo1->count(), 18);
    EXPECT_EQ(frame->Combo1->currentIndex(), 2);
    EXPECT_TRUE(frame->SSOption1->value());
    EXPECT_EQ(state.gActiveChild, "IMAGE");

    ASSERT_TRUE(QTest::qWaitFor([&] { return !openedPaths.isEmpty(); }, 20000));
    EXPECT_EQ(openedPaths, QStringList{"/data/day one/A.sit"});
    EXPECT_EQ(state.image.gImageName, "A.sit");
    EXPECT_TRUE(state.gStartFile.isEmpty());
    EXPECT_FALSE(state.gOpenBusy);
    EXPECT_FALSE(frame->Timer1->isActive());

    // Later activations find no start-up file and leave the timer off.
    frame->viewPict()->Form_Activate();
    EXPECT_FALSE(frame->Timer1->isActive());
}
