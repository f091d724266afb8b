#include "ViewerFixture.h"

#include "platform/FolderPlaces.h"
#include "platform/FolderTreeModel.h"
#include "platform/NativePath.h"
#include "platform/SettingsStore.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/NativeNamedTree.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "platform/widgets/DriveList.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/mainwindow/CaptureSetup.h"
#include "viewer/view/Main.h"
#include "viewer/view/ViewerIniSettings.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>

class PreferencesTest : public ViewerFixture
{
protected:
    // Opens the dialog from the frame's menu; act plays the user's part in it.
    void usePreferences(const std::function<void(CaptureSetup &)> &act)
    {
        dialogs.handleWindow(QStringLiteral("CaptureSetup"), [&](QObject &window) {
            auto &setup = dynamic_cast<CaptureSetup &>(window);
            setup.Form_Activate();
            act(setup);
        });
        frame->mnusetup->trigger();
    }

    static QByteArray iniFile()
    {
        QFile file(ViewerIniSettings::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString makeFolder(const QString &name)
    {
        QDir(folder.path()).mkpath(name);
        return FolderPlaces::folderText(folder.filePath(name));
    }

    // The program started again: its splash reads into restarted what the files now hold.
    static void startAgain(ViewerState &restarted)
    {
        ProgramLanguage::SetOffset(0);
        ViewerServices noServices;
        MainMDI nextFrame(restarted, noServices);
        auto *splash = new Main(restarted, nextFrame, QString());
        splash->Form_Load();
        splash->Timer1->stop();
        delete splash;
    }

    // Every file and folder below path, hidden ones too.
    static QStringList filesBelow(const QString &path)
    {
        QStringList found;
        QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            found << entries.next();
        found.sort();
        return found;
    }
};

TEST_F(PreferencesTest, SaveWritesTheFiveLinesAndTheLanguageAndKeepsTheOpenImagesType)
{
    openAsStartFile(writeSit(QStringLiteral("IR000001.SIT")));
    const QString source = makeFolder(QStringLiteral("survey/source"));
    const QString target = makeFolder(QStringLiteral("survey/target"));
    usePreferences([&](CaptureSetup &setup) {
        EXPECT_EQ(setup.windowTitle(), "Pyrelle Viewer Setup");
        EXPECT_EQ(setup.Combo1->count(), 11);
        EXPECT_EQ(setup.Combo2->itemText(5), "TMP Images");
        EXPECT_EQ(setup.Combo2->itemText(6), "RTI Snapshots");
        // The source folder is the folder of the image opened last.
        EXPECT_EQ(setup.SSPanel10->caption(), "  " + FolderPlaces::folderText(folder.path()));
        ASSERT_TRUE(setup.Dir1->setPath(source));
        ASSERT_TRUE(setup.Dir2->setPath(target));
        EXPECT_EQ(setup.SSPanel10->caption(), "  " + source);
        setup.Combo2->setCurrentIndex(5);
        setup.Combo1->setCurrentIndex(10);
        setup.SSOption2->setValue(true);
        setup.Command1->click();
    });
    EXPECT_EQ(iniFile(), (source + "\r\n" + target + "\r\n 5 \r\n 10 \r\nF\r\n").toUtf8());
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "0");
    EXPECT_EQ(state.image.gImageType, CurrentImage::Sit);
    EXPECT_EQ(state.gImageTypeFilter, 6);
    EXPECT_EQ(frame->btnOpenImage->toolTip(), "Load TMP Images");
    EXPECT_EQ(state.gTempUnit, "F"); // the frame switched the unit like a click
    EXPECT_TRUE(frame->SSOption2->value());
}

// Settings the disk refuses: the message says what was not saved, where, and the system's
// reason, in the user's language.
TEST_F(PreferencesTest, SettingsThatCannotBeWrittenAreToldWithTheSystemsReason)
{
    showFrame();
    ASSERT_TRUE(QDir().mkpath(ViewerIniSettings::filePath())); // no file can replace a folder
    const QString reason = QString::fromLocal8Bit(std::strerror(EISDIR));
    for (const auto &[language, sentence] : {std::pair{0, "The settings could not be saved:"},
                                             std::pair{1, "Die Einstellungen konnten nicht gespeichert werden:"},
                                             std::pair{2, "No se pudo guardar la configuración:"}}) {
        usePreferences([&](CaptureSetup &setup) {
            setup.cboLanguage->setCurrentIndex(language);
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt(QString::fromUtf8(sentence) + "\r\n" + ViewerIniSettings::filePath() + "\r\n" + reason)
                .withIcon(MsgBoxIcon::Exclamation);
            setup.Command1->click();
        });
        EXPECT_EQ(dialogs.pendingCount(), 0) << language;
    }
    EXPECT_TRUE(QFileInfo(ViewerIniSettings::filePath()).isDir());
}

// Folders whose names hold a line break (LF, or a CR alone) are used at once, but Viewer2.ini
// cannot keep them: their lines keep the folders saved before, the other settings are saved
// on their lines, and one message names each setting, the file and why, in the user's
// language.
TEST_F(PreferencesTest, FoldersWhoseNamesHoldALineBreakAreToldAsNotKept)
{
    showFrame();
    const QString before = makeFolder(QStringLiteral("survey/before"));
    usePreferences([&](CaptureSetup &setup) {
        ASSERT_TRUE(setup.Dir1->setPath(before));
        ASSERT_TRUE(setup.Dir2->setPath(before));
        setup.Command1->click();
    });
    const QString source = makeFolder(QStringLiteral("survey/new\nline"));
    const QString target = makeFolder(QStringLiteral("survey/new\rline"));
    const QString path = ViewerIniSettings::filePath();
    usePreferences([&](CaptureSetup &setup) {
        setup.cboLanguage->setCurrentIndex(1);
        ASSERT_TRUE(setup.Dir1->setPath(source));
        ASSERT_TRUE(setup.Dir2->setPath(target));
        setup.Combo1->setCurrentIndex(6);
        const auto notKept = [&](const char *setting) {
            return "Die Einstellung \"" + QString::fromUtf8(setting) + "\" wurde nicht für den nächsten Start "
                   "gespeichert: Ihr Wert enthält einen Zeilenumbruch, und " + path + " führt jede Einstellung auf "
                   "einer Zeile. Beim nächsten Start gilt der zuvor gespeicherte Wert oder die Voreinstellung.";
        };
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(notKept("Quellpfad") + "\r\n\r\n" + notKept("Zielpfad"))
            .withIcon(MsgBoxIcon::Exclamation);
        setup.Command1->click();
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(state.gSourcePath, source);
    EXPECT_EQ(state.gTargetPath, target);
    const QByteArray written = iniFile();
    EXPECT_TRUE(written.startsWith((before + "\r\n" + before + "\r\n").toUtf8())) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\n 6 \r\n")) << written.toStdString();
    EXPECT_EQ(written.count('\n'), 5);
}

// A folder named in bytes that are not UTF-8 is kept as those very bytes, without a word:
// the next start takes that folder, and not one whose name reads the same once they are lost.
TEST_F(PreferencesTest, AFolderNotNamedInUtf8IsKeptAsItsBytesForTheNextStart)
{
    showFrame();
    for (const QString &lookalike : {QStringLiteral("survey/K?hlhaus"), QStringLiteral("survey/K\uFFFDhlhaus")})
        makeFolder(lookalike);
    const NativeNamedTree named(QFile::encodeName(folder.filePath(QStringLiteral("survey"))) + "/K\xfchlhaus");
    ASSERT_EQ(::mkdir(named.path().constData(), 0755), 0);
    const QString chosen = NativePath::decode(named.path() + '/');
    usePreferences([&](CaptureSetup &setup) {
        ASSERT_TRUE(setup.Dir1->setPath(chosen));
        ASSERT_TRUE(setup.Dir2->setPath(chosen));
        setup.Command1->click();
    });
    for (const auto &shown : dialogs.shown())
        EXPECT_EQ(shown.prompt, "CaptureSetup"); // the dialog itself, and no message
    EXPECT_TRUE(iniFile().startsWith(named.path() + "/\r\n" + named.path() + "/\r\n")) << iniFile().toStdString();

    ViewerState restarted;
    startAgain(restarted);
    EXPECT_EQ(NativePath::encode(restarted.gSourcePath), named.path() + '/');
    EXPECT_EQ(NativePath::encode(restarted.gTargetPath), named.path() + '/');
    state.gSourcePath = restarted.gSourcePath;
    state.gTargetPath = restarted.gTargetPath;
    usePreferences([&](CaptureSetup &setup) {
        EXPECT_EQ(NativePath::encode(setup.Dir1->Path()), named.path() + '/');
        EXPECT_EQ(NativePath::encode(setup.Dir2->Path()), named.path() + '/');
        setup.Command3->click();
    });
}

// A language the settings store cannot keep is told with the store's file and why, in the
// language just chosen; it still holds for this session and the store is left as it is.
TEST_F(PreferencesTest, ALanguageThatCannotBeKeptIsTold)
{
    showFrame();
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, SettingsStore::filePath()));
    usePreferences([&](CaptureSetup &setup) {
        setup.cboLanguage->setCurrentIndex(1);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(QStringLiteral("Die Sprache konnte nicht für den nächsten Start gespeichert werden:\r\n")
                        + SettingsStore::filePath() + QStringLiteral("\r\nkeine normale Datei"))
            .withIcon(MsgBoxIcon::Exclamation);
        setup.Command1->click();
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(state.gLangIndex, 1);
    EXPECT_TRUE(QFileInfo(SettingsStore::filePath()).exists());
    EXPECT_FALSE(QFileInfo(SettingsStore::filePath()).isFile());
}

// Settings in place whose folder entry the disk did not confirm are kept: each message says
// that its file was written, which file and what the system answered, in the chosen language.
TEST_F(PreferencesTest, SettingsTheDiskDidNotConfirmAreToldAsWritten)
{
    showFrame();
    const QString written = QStringLiteral("Die Datei wurde geschrieben; das System konnte nicht bestätigen, dass sie "
                                           "sicher auf dem Datenträger steht.\r\n");
    const QString inputOutputError = QString::fromLocal8Bit(std::strerror(EIO));
    usePreferences([&](CaptureSetup &setup) {
        setup.cboLanguage->setCurrentIndex(1);
        setup.Combo1->setCurrentIndex(4);
        for (const QString &path : {ViewerIniSettings::filePath(), SettingsStore::filePath()})
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt(written + path + "\r\n" + inputOutputError)
                .withIcon(MsgBoxIcon::Exclamation);
        const UnconfirmedFolderSync disk;
        setup.Command1->click();
    });
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_TRUE(iniFile().contains("\r\n 4 \r\n"));
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "1");
}

// Without a home folder the program said at its start that settings cannot be kept: Save
// Changes takes the choices for this session, writes nothing and says nothing more.
TEST_F(PreferencesTest, WithoutAHomeSaveChangesWritesNothingAndSaysNothingMore)
{
    showFrame();
    const QStringList configBefore = filesBelow(home.path());
    qunsetenv("XDG_CONFIG_HOME"); // the fixture's config home puts it back
    const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{});
    // A settings path left relative would land in the folder the program runs in.
    const QTemporaryDir workingFolder;
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
    EXPECT_TRUE(ViewerIniSettings::filePath().isEmpty());
    EXPECT_TRUE(SettingsStore::filePath().isEmpty());
    usePreferences([&](CaptureSetup &setup) {
        setup.cboLanguage->setCurrentIndex(2);
        setup.Combo1->setCurrentIndex(3);
        setup.Command1->click();
    });
    ASSERT_TRUE(QDir::setCurrent(started));
    ASSERT_EQ(dialogs.shown().size(), 1); // the dialog itself, and no message
    EXPECT_EQ(dialogs.shown()[0].prompt, "CaptureSetup");
    EXPECT_EQ(state.gLangIndex, 2);
    EXPECT_EQ(state.gDefaultPalette, 3);
    EXPECT_TRUE(filesBelow(workingFolder.path()).isEmpty());
    EXPECT_EQ(filesBelow(home.path()), configBefore);
}

TEST_F(PreferencesTest, ALanguageSwitchesAtOnceAndReturnSwitchesItBack)
{
    showFrame();
    usePreferences([&](CaptureSetup &setup) {
        setup.cboLanguage->setCurrentIndex(1);
        EXPECT_EQ(setup.windowTitle(), "Pyrelle Viewer Einstellungen");
        EXPECT_EQ(setup.Command3->caption(), "Zurück");
        EXPECT_EQ(frame->mnuFile->title(), "Datei");
        EXPECT_EQ(view->SSCommand10->caption(), "Bildinfo");
        EXPECT_FALSE(frame->chkLang->isChecked());
        setup.Command3->click();
    });
    EXPECT_EQ(state.gLangIndex, 0);
    EXPECT_EQ(frame->mnuFile->title(), "File");
    EXPECT_EQ(view->SSCommand10->caption(), "Image Info");
    EXPECT_FALSE(QFile::exists(ViewerIniSettings::filePath()));
}

// A stored folder that cannot be used as it stands shows the home folder, here the user
// database's, as HOME names a folder that is missing.
TEST_F(PreferencesTest, AFolderThatCannotBeUsedFallsBackToHomeWithoutAMessage)
{
    const QString home = makeFolder(QStringLiteral("user"));
    const ScopedHomeFolder testHome(folder.filePath(QStringLiteral("missing home")), home);
    QFile file(folder.filePath(QStringLiteral("was a folder")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    showFrame();
    for (const QString &stored : {folder.filePath(QStringLiteral("gone/away/")), QString(), file.fileName(),
                                  QStringLiteral("survey/source/")}) {
        SCOPED_TRACE(stored.toStdString());
        state.gSourcePath = stored;
        state.gTargetPath = stored;
        usePreferences([&](CaptureSetup &setup) {
            EXPECT_EQ(setup.Dir1->Path(), home);
            EXPECT_EQ(setup.Dir2->Path(), home);
            EXPECT_EQ(setup.SSPanel10->caption(), "  " + home);
            EXPECT_EQ(setup.SSPanel2->caption(), "  " + home);
            // Each tree starts where its drive list points.
            for (const auto &[drive, tree] : {std::pair{setup.Drive1, setup.Dir1}, std::pair{setup.Drive2, setup.Dir2}})
                EXPECT_EQ(qobject_cast<FolderTreeModel *>(tree->model())->pathOf(tree->rootIndex()), drive->Drive());
            setup.Command3->click();
        });
    }
}

// Without a home folder the lists show no folder of their own, and Save keeps none rather
// than the "/" their trees start from; Restore Defaults has no folder to restore either. A
// folder the user chooses is taken.
TEST_F(PreferencesTest, WithoutAHomeFolderNoFolderIsShownOrSaved)
{
    const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{});
    const QString source = makeFolder(QStringLiteral("survey/source"));
    showFrame();
    state.gSourcePath = folder.filePath(QStringLiteral("gone/"));
    state.gTargetPath = QString();
    usePreferences([&](CaptureSetup &setup) {
        EXPECT_EQ(setup.SSPanel10->caption(), QString());
        EXPECT_EQ(setup.SSPanel2->caption(), QString());
        EXPECT_TRUE(setup.Dir1->Path().isEmpty());
        EXPECT_TRUE(setup.Dir2->Path().isEmpty());
        ASSERT_TRUE(setup.Dir1->setPath(source));
        EXPECT_EQ(setup.SSPanel10->caption(), "  " + source);
        setup.Command1->click();
    });
    EXPECT_EQ(state.gSourcePath, source);
    EXPECT_EQ(state.gTargetPath, QString());
    EXPECT_TRUE(iniFile().startsWith((source + "\r\n\r\n").toUtf8()));
    usePreferences([&](CaptureSetup &setup) {
        EXPECT_EQ(setup.SSPanel10->caption(), "  " + source);
        setup.Command2->click();
        EXPECT_EQ(setup.SSPanel10->caption(), QString());
        EXPECT_EQ(setup.SSPanel2->caption(), QString());
        EXPECT_TRUE(setup.Dir1->Path().isEmpty());
        EXPECT_FALSE(setup.Dir1->currentIndex().isValid());
        setup.Command1->click();
    });
    EXPECT_EQ(state.gSourcePath, QString());
    EXPECT_EQ(state.gTargetPath, QString());
}

// A folder chosen in Preferences that is removed outside the program is told by name; no
// other folder takes its place, in the tree, in the line that shows it or in what Save keeps.
TEST_F(PreferencesTest, AChosenFolderRemovedOutsideIsToldAndNoOtherTakesItsPlace)
{
    const QString source = makeFolder(QStringLiteral("survey/source"));
    makeFolder(QStringLiteral("survey/sibling"));
    state.gSourcePath = source;
    showFrame();
    usePreferences([&](CaptureSetup &setup) {
        ASSERT_EQ(setup.Dir1->Path(), source);
        auto *model = qobject_cast<FolderTreeModel *>(setup.Dir1->model());
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->isRead(setup.Dir1->currentIndex()); }, 20000));
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("The folder %1 no longer exists").arg(source));
        ASSERT_TRUE(QDir().rmdir(source));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.pendingCount() == 0; }, 20000));
        EXPECT_TRUE(setup.Dir1->Path().isEmpty());
        EXPECT_FALSE(setup.Dir1->currentIndex().isValid());
        EXPECT_EQ(setup.SSPanel10->caption(), QString());
        setup.Command1->click();
    });
    EXPECT_EQ(state.gSourcePath, QString());
}

TEST_F(PreferencesTest, RestoreDefaultsThenSaveAndTheNextStartHasTheSameSettings)
{
    showFrame();
    state.gLangIndex = 2;
    state.gLangOffset = 2000;
    ProgramLanguage::SetOffset(2000);
    state.gDefaultPalette = 7;
    usePreferences([&](CaptureSetup &setup) {
        setup.Command2->click();
        EXPECT_EQ(setup.windowTitle(), "Pyrelle Viewer Setup"); // English at once
        setup.Command1->click();
    });
    const QString home = FolderPlaces::folderText(QDir::homePath());
    EXPECT_EQ(iniFile(), (home + "\r\n" + home + "\r\n 0 \r\n 7 \r\nF\r\n").toUtf8());
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "0");

    // A German choice saved, then the program started again.
    usePreferences([&](CaptureSetup &setup) {
        setup.cboLanguage->setCurrentIndex(1);
        setup.Combo2->setCurrentIndex(6);
        setup.Combo1->setCurrentIndex(3);
        setup.SSOption1->setValue(true);
        setup.Command1->click();
    });
    ViewerState restarted;
    startAgain(restarted);
    EXPECT_EQ(restarted.gLangIndex, 1);
    EXPECT_EQ(ProgramLanguage::Offset(), 1000);
    EXPECT_EQ(restarted.gSourcePath, home);
    EXPECT_EQ(restarted.gTargetPath, home);
    EXPECT_EQ(restarted.gDefaultImageType, 6);
    EXPECT_EQ(restarted.gDefaultPalette, 3);
    EXPECT_EQ(restarted.gDefaultUnit, "C");
}


namespace {

// Whether every folder the tree shows opened has been read: no row is still to come.
bool settled(const FolderList &tree)
{
    const auto *model = static_cast<const FolderTreeModel *>(tree.model());
    if (!model->isRead(tree.rootIndex()))
        return false;
    for (QModelIndex row = model->index(0, 0, tree.rootIndex()); row.isValid(); row = tree.indexBelow(row)) {
        if (tree.isExpanded(row) && !model->isRead(row))
            return false;
    }
    return true;
}

// The names of the rows the tree shows, top to bottom.
QStringList shownRows(const FolderList &tree)
{
    QStringList names;
    for (QModelIndex row = tree.model()->index(0, 0, tree.rootIndex()); row.isValid(); row = tree.indexBelow(row))
        names << row.data().toString();
    return names;
}

} // namespace

// A screen reader meets each folder row of the trees once, named, and nothing else it could
// land on: no cells of columns the tree does not show.
TEST_F(PreferencesTest, AScreenReaderMeetsOnlyTheFolderRowsOfTheTrees)
{
    if (!QAccessible::isActive())
        GTEST_SKIP() << "needs the accessibility bus that scripts/run-tests starts";
    makeFolder(QStringLiteral("survey/site"));
    state.gSourcePath = makeFolder(QStringLiteral("survey"));
    showFrame();
    usePreferences([&](CaptureSetup &setup) {
        for (FolderList *tree : {setup.Dir1, setup.Dir2}) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*tree); }, 20000)) << tree->objectName().toStdString();
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(tree);
            QStringList heard;
            for (int i = 0; i < reader->childCount(); ++i) {
                QAccessibleInterface *cell = reader->child(i);
                if (cell->role() == QAccessible::ColumnHeader) {
                    // The tree's own header, hidden: nothing to land on, nothing to say.
                    EXPECT_TRUE(cell->state().invisible);
                    EXPECT_FALSE(cell->state().focusable);
                    EXPECT_TRUE(cell->text(QAccessible::Name).isEmpty());
                    continue;
                }
                EXPECT_EQ(cell->role(), QAccessible::TreeItem);
                heard << cell->text(QAccessible::Name);
            }
            EXPECT_EQ(heard, shownRows(*tree));
        }
        EXPECT_TRUE(shownRows(*setup.Dir1).contains(QStringLiteral("site")));
        setup.Command3->click();
    });
}
