#include "platform/SettingsStore.h"

#include "NotUtf8Texts.h"
#include "ScopedEnvironmentVariable.h"

#include "platform/AppFolders.h"
#include "platform/DiskCalls.h"
#include "platform/SettingsFile.h"
#include "platform/FolderLock.h"
#include "platform/WholeFileWriter.h"
#include "platform/testing/FileSizeBoundedChild.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A disk on which the sync of a written file never ends: it first tells through told that the
// write got that far, its partial file made, locked and written.
class SyncThatNeverEnds : public DiskCalls
{
public:
    explicit SyncThatNeverEnds(int told) : m_told(told) {}

    int fsync(int) override
    {
        const char midway = 'm';
        if (::write(m_told, &midway, 1) == 1) {
            for (;;)
                ::pause();
        }
        return -1;
    }

private:
    int m_told;
};

// A program killed in the middle of a change of the store: a child process changes it on a
// disk whose sync never ends and is killed once its write got that far. Answers whether it
// went so; the child's end is waited for, and its word that it got that far.
bool killAChangeMidway()
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        SyncThatNeverEnds disk(channel[1]);
        DiskCalls::setCurrent(&disk);
        SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Path", QString(4096, QLatin1Char('x')));
        _exit(1);
    }
    ::close(channel[1]);
    char midway = 0;
    // A child that ends without getting that far closes the channel: the read ends then too.
    const bool gotThatFar = child > 0 && ::read(channel[0], &midway, 1) == 1;
    ::close(channel[0]);
    if (child < 0)
        return false;
    ::kill(child, SIGKILL);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && gotThatFar && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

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

// A change killed midway leaves its partial file beside the store. The next change removes
// every such leftover of settings.ini, so that killed changes never leave more than one, and
// nothing else: not the partial file of a change that is still being written, nor those of
// the other files of the folder.
TEST(SettingsStore, AChangeRemovesWhatChangesKilledMidwayLeft)
{
    const TemporaryConfigHome home;
    ASSERT_TRUE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "2"));
    const QDir folder(AppFolders::configDir());
    for (int kill = 0; kill < 3; ++kill) {
        ASSERT_TRUE(killAChangeMidway()) << kill;
        EXPECT_EQ(folder.entryList({QStringLiteral(".settings.ini.*.part")}, QDir::Files | QDir::Hidden).size(), 1);
    }
    const auto everything = [&folder] {
        QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    QFile otherFiles(folder.filePath(QStringLiteral(".Viewer2.ini.0123abcd.part")));
    ASSERT_TRUE(otherFiles.open(QIODevice::WriteOnly));
    otherFiles.close();
    WholeFileWriter stillWriting(SettingsStore::filePath());
    ASSERT_TRUE(stillWriting.begin());
    const QString stillWritten = QFileInfo(QString::fromUtf8(stillWriting.partialPath())).fileName();

    EXPECT_TRUE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1"));
    QStringList left{QStringLiteral(".Viewer2.ini.0123abcd.part"), stillWritten, QStringLiteral("settings.ini")};
    left.sort();
    EXPECT_EQ(everything(), left);
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "1");
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Path"), QString());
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

// Programs saving at once each keep every change: each change reads, changes and writes the
// file under the config folder's lock, so that none writes over another's.
TEST(SettingsStore, ProgramsSavingAtOnceKeepEveryChange)
{
    const TemporaryConfigHome home;
    ASSERT_TRUE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "2"));
    constexpr int writers = 4;
    constexpr int keys = 50;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int writer = 0; writer < writers; ++writer) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(SETTINGS_STORE_WRITER), {QStringLiteral("W%1").arg(writer), QString::number(keys)});
        ASSERT_TRUE(processes.back()->waitForStarted());
    }
    for (const auto &process : processes) {
        process->write("g");
        ASSERT_TRUE(process->waitForBytesWritten());
    }
    for (const auto &process : processes) {
        ASSERT_TRUE(process->waitForFinished(600000)) << "a writer hung";
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    for (int writer = 0; writer < writers; ++writer) {
        const QString name = QStringLiteral("W%1").arg(writer);
        for (int key = 0; key < keys; ++key)
            EXPECT_EQ(SettingsStore::GetSetting("Writers", name, QStringLiteral("Key%1").arg(key)),
                      QStringLiteral("%1 %2").arg(name).arg(key));
    }
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "2");
}

// A change waits for another program's change only so long: then it says so and changes
// nothing. Reading takes no lock: the file is only ever replaced whole.
TEST(SettingsStore, AChangeThatCannotHaveTheStoreSaysWhyAndChangesNothing)
{
    const TemporaryConfigHome home;
    ASSERT_TRUE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1"));
    const QByteArray before = contentsOf(SettingsStore::filePath());
    const auto wait = SettingsStore::setLockWait(std::chrono::seconds(1));
    const auto restoreWait = qScopeGuard([wait] { SettingsStore::setLockWait(wait); });
    {
        const FolderLock anotherProgram(AppFolders::configDir(), std::chrono::milliseconds(0));
        ASSERT_EQ(anotherProgram.outcome(), FolderLock::Outcome::Held);
        QString error;
        EXPECT_FALSE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "2", &error));
        EXPECT_EQ(error, "another program was still changing the settings after 1 seconds; try again");
        EXPECT_FALSE(SettingsStore::DeleteSetting("VELNOR", "SOFTWARE", "Language"));
        EXPECT_EQ(contentsOf(SettingsStore::filePath()), before);
        EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "1");
    }
    EXPECT_TRUE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "2"));
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "2");
}

// A config folder that is no folder takes no change: the change says why and nothing is
// written anywhere.
TEST(SettingsStore, AConfigFolderThatIsNoFolderTakesNoChange)
{
    const TemporaryConfigHome home;
    const QString folder = AppFolders::configDir();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile notAFolder(folder.chopped(1));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.write("x");
    notAFolder.close();
    QString error;
    EXPECT_FALSE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentsOf(folder.chopped(1)), "x");
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(folder.chopped(1)).fileName()});
}

// settings.ini that is not valid UTF-8 (UTF-16 with or without its byte-order mark, Latin-1, a
// sequence cut short) is no settings file of ours: refused and told as a pipe is, and never
// saved over, where a change would drop the bytes UTF-8 cannot read or make it a file of two
// encodings.
class SettingsStoreInAnotherEncoding : public testing::TestWithParam<NotUtf8Text>
{
};

TEST_P(SettingsStoreInAnotherEncoding, IsRefusedAndNeverSavedOver)
{
    const TemporaryConfigHome home;
    const QByteArray bytes = GetParam().bytesOf(QStringLiteral("[VELNOR]\r\nSOFTWARE\\Language=2\r\n"
                                                               "SOFTWARE\\Folder=/home/café\r\n"));
    const QString path = SettingsStore::filePath();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language", "-999"), "-999");
    QString error;
    EXPECT_FALSE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1", &error));
    EXPECT_EQ(error, "not UTF-8 text");
    EXPECT_FALSE(SettingsStore::DeleteSetting("VELNOR", "SOFTWARE", "Language"));
    EXPECT_EQ(contentsOf(path), bytes);

    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The settings file %1 was not read (not UTF-8 text). The program goes on with its "
                                   "default settings and leaves that file as it is.").arg(path))
        .withIcon(MsgBoxIcon::Exclamation);
    SettingsStore::TellIfRefused();
    EXPECT_EQ(dialogs.pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Encodings, SettingsStoreInAnotherEncoding, testing::ValuesIn(notUtf8Texts),
                         [](const testing::TestParamInfo<NotUtf8Text> &info) { return std::string(info.param.name); });

// A byte-order mark before the file's first section hides nothing: the section's keys are
// read and changed in it, and the mark stays.
TEST(SettingsStore, AByteOrderMarkBeforeTheFirstSectionHidesNothing)
{
    const TemporaryConfigHome home;
    const QByteArray before = "\xef\xbb\xbf[VELNOR]\r\nSOFTWARE\\Language=2\r\n";
    QFile file(SettingsStore::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    EXPECT_EQ(SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language"), "2");
    EXPECT_TRUE(SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Path", "/home"));
    EXPECT_EQ(contentsOf(SettingsStore::filePath()), before + "SOFTWARE\\Path=/home\r\n");
}
