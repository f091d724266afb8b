#include "platform/SettingsStore.h"

#include "platform/AppFolders.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/MemoryBoundedChild.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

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

namespace {

// What the settings file is: its kind, length and where a link leads.
std::string fileFingerprint(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "missing";
    return std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " "
        + QFileInfo(path).symLinkTarget().toStdString();
}

class HostileSettingsStore : public testing::TestWithParam<HostileFiles::Kind>
{
};

// A pipe, a device, a socket, a folder or a file of gigabytes as settings.ini: every value is
// its default at once, without waiting or running out of memory, and no save or removal
// touches that file.
TEST_P(HostileSettingsStore, ValuesAreTheirDefaultsAndTheFileIsLeftAsItIs)
{
    const TemporaryConfigHome home;
    const QString path = SettingsStore::filePath();
    ASSERT_TRUE(HostileFiles::make(GetParam(), path));
    const std::string before = fileFingerprint(path);
    const MemoryBoundedChild::Outcome outcome = MemoryBoundedChild::run(
        [&] {
            const bool defaults = SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language", "-999") == "-999";
            SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", "1");
            SettingsStore::DeleteSetting("VELNOR", "SOFTWARE", "Library");
            return defaults && SettingsStore::GetSetting("VELNOR", "SOFTWARE", "Language", "-999") == "-999";
        },
        256);
    EXPECT_EQ(outcome, MemoryBoundedChild::Outcome::True);
    EXPECT_EQ(fileFingerprint(path), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileSettingsStore, testing::ValuesIn(HostileFiles::allKinds),
                         [](const testing::TestParamInfo<HostileFiles::Kind> &info) { return HostileFiles::name(info.param); });

} // namespace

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
