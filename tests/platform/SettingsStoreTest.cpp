#include "platform/SettingsStore.h"

#include "ScopedEnvironmentVariable.h"

#include "platform/AppFolders.h"
#include "platform/SettingsFile.h"
#include "platform/testing/FileSizeBoundedChild.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(SettingsStore, ValuesRoundTripThroughTheConfigFolder)
{
    const TemporaryConfigHome home;
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language", "-999"), "-999");

    SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1");
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language", "-999"), "1");
    EXPECT_EQ(SettingsStore::filePath(), AppFolders::configDir() + "settings.ini");
    EXPECT_TRUE(QFileInfo(SettingsStore::filePath()).isFile());

    // sections and applications are kept apart
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "OTHER", "Language", "none"), "none");
    EXPECT_EQ(SettingsStore::GetSetting("OTHER", "SOFTWARE", "Language", "none"), "none");

    SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "");
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language", "-999"), "");

    SettingsStore::DeleteSetting("VELNOR", "SOFTWARE", "Language");
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language", "-999"), "-999");
}

TEST(SettingsStore, TextsAreKeptAsWritten)
{
    const TemporaryConfigHome home;
    const QString text = QStringLiteral("C:/a, b; \"c\" = ü @x");
    SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Path", text);
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Path"), text);
}

// A disk that fills while the store is written keeps the old file whole, and the caller is
// told the system's reason; the same for a folder entry the disk does not confirm.
TEST(SettingsStore, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const TemporaryConfigHome home;
    ASSERT_TRUE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "2"));
    QFile file(SettingsStore::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const FileSizeBoundedChild::Result result = FileSizeBoundedChild::run(
        [](QString &text) {
            return SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Path", QString(200, QLatin1Char('x')), &text);
        },
        before.size() + 16);
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(result.answer);
    EXPECT_EQ(result.text, QString::fromLocal8Bit(std::strerror(EFBIG)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(AppFolders::configDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "2");
}

// A refused store is neither read nor written, and every change says why.
TEST(SettingsStore, ARefusedStoreSaysWhyAtEveryChange)
{
    const TemporaryConfigHome home;
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::LinkLoop, SettingsStore::filePath()));
    QString error;
    EXPECT_FALSE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1", &error));
    EXPECT_EQ(error, "its symbolic links lead round in a loop");
    error.clear();
    EXPECT_FALSE(SettingsStore::DeleteSetting("VELNOR", "SOFTWARE", "Language", &error));
    EXPECT_EQ(error, "its symbolic links lead round in a loop");
    EXPECT_TRUE(QFileInfo(SettingsStore::filePath()).isSymLink());
}

// The refusal is told once, in words, with the file and the reason; a missing or sound store
// is told nothing.
TEST(SettingsStore, ARefusedStoreIsToldOnce)
{
    const TemporaryConfigHome home;
    ScriptedDialogs dialogs;
    SettingsStore::TellIfRefused();
    SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1");
    SettingsStore::TellIfRefused();
    EXPECT_TRUE(dialogs.shown().isEmpty());

    const QString path = SettingsStore::filePath();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, path));
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The settings file %1 was not read (not a regular file). The program goes on with "
                                   "its default settings and leaves that file as it is.").arg(path))
        .withIcon(MsgBoxIcon::Exclamation);
    SettingsStore::TellIfRefused();
    SettingsStore::TellIfRefused();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// Without a home folder (nor XDG_CONFIG_HOME) there is no place for the store: values are
// their defaults, a change says why it was not kept and writes nothing anywhere, and the
// programs' start says so once.
TEST(SettingsStore, WithoutAHomeNothingIsKeptAndThatIsToldOnce)
{
    const QTemporaryDir workingFolder;
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
    const auto backToStart = qScopeGuard([&started] { EXPECT_TRUE(QDir::setCurrent(started)); });
    const ScopedEnvironmentVariable noConfigHome("XDG_CONFIG_HOME", QString());
    {
        const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{});
        EXPECT_TRUE(SettingsStore::filePath().isEmpty());
        EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language", "-999"), "-999");
        const QString notKept = QStringLiteral("Your settings cannot be kept: no home folder was found to keep them in. "
                                               "The program works with its default settings.");
        QString error;
        EXPECT_FALSE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1", &error));
        EXPECT_EQ(error, notKept);
        EXPECT_FALSE(SettingsStore::DeleteSetting("VELNOR", "SOFTWARE", "Language"));

        ScriptedDialogs dialogs;
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(notKept).withIcon(MsgBoxIcon::Exclamation);
        SettingsStore::TellIfRefused();
        SettingsStore::TellIfRefused();
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_EQ(dialogs.shown().size(), 1);
    }
    // Nothing went to the folder the program started in either.
    EXPECT_TRUE(QDir(workingFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A config folder that is no folder (a file, a pipe, links in a loop, a device) is told once
// at start, by its name and why, for every file it should hold: none of them is told on its
// own, nothing is saved, and whatever has the folder's name stays as it is.
TEST(SettingsStore, AConfigFolderThatIsNoFolderIsToldOnceForAllItsFiles)
{
    using HostileFiles::Kind;
    for (const Kind kind : {Kind::Empty, Kind::Fifo, Kind::LinkLoop, Kind::DeviceLink}) {
        SCOPED_TRACE(HostileFiles::describe(kind));
        const TemporaryConfigHome home;
        const QString folder = AppFolders::configDir();
        ASSERT_TRUE(QDir().rmdir(folder));
        const QString name = folder.chopped(1);
        ASSERT_TRUE(HostileFiles::make(kind, name));
        const QFileInfo before(name);
        EXPECT_FALSE(AppFolders::configDirRefusal().isEmpty());

        ScriptedDialogs dialogs;
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(QStringLiteral("The settings folder %1 cannot hold the settings (").arg(folder))
            .withIcon(MsgBoxIcon::Exclamation);
        SettingsStore::TellIfRefused();
        for (const char *file : {"settings.ini", "Viewer2.ini", "Download.ini", "portlink.conf", "QtProject.conf"}) {
            const SettingsFile refused = SettingsFile::read(AppFolders::configFile(QLatin1String(file)), 64 * 1024);
            EXPECT_TRUE(refused.refused()) << file;
            SettingsFile::tell(refused.refusalMessage());
        }
        EXPECT_FALSE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1"));
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_EQ(dialogs.shown().size(), 1);
        const QFileInfo after(name);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.symLinkTarget(), before.symLinkTarget());
        EXPECT_EQ(QFileInfo(name).isFile(), kind == Kind::Empty);
    }
}
