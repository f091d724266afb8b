#include "platform/SettingsStore.h"

#include "platform/AppFolders.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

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
