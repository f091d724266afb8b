// Where the transport library looks for portlink.conf: the programs' config folder, found by
// the programs' one home rule, never "/.config/pyrelle/".

#include "portlink/PortSettings.h"

#include "ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

class PortSettingsTest : public testing::Test {
protected:
    PortSettingsTest() { std::filesystem::create_directories(m_home); }
    ~PortSettingsTest() override { std::filesystem::remove_all(m_home); }

    // Absolute, as a home must be, whatever form TMPDIR takes.
    const std::string m_home =
        std::filesystem::absolute(std::filesystem::temp_directory_path() / ("portlink-home-" + std::to_string(::getpid()))).string();
};

} // namespace

TEST_F(PortSettingsTest, TheConfigFolderIsInXdgConfigHomeElseInTheHomeFolder)
{
    {
        const ScopedVariable config("XDG_CONFIG_HOME", m_home + "/config");
        EXPECT_EQ(PortSettings::configFolder(), m_home + "/config/pyrelle/");
    }
    const ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    const ScopedVariable home("HOME", m_home);
    EXPECT_EQ(PortSettings::homeFolder(), m_home);
    EXPECT_EQ(PortSettings::configFolder(), m_home + "/.config/pyrelle/");
}

// HOME that names no folder, or the root, is no home: the user database's home stands in
// (whatever this machine's is), and the root never does.
TEST_F(PortSettingsTest, AHomeThatIsNoFolderOrTheRootIsPassedOver)
{
    const ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    for (const std::optional<std::string>& value :
         {std::optional<std::string>("/"), std::optional<std::string>("//"), std::optional<std::string>(m_home + "/gone"),
          std::optional<std::string>(""), std::optional<std::string>("relative"), std::optional<std::string>()}) {
        SCOPED_TRACE(value.value_or("unset"));
        const ScopedVariable home("HOME", value);
        const std::string found = PortSettings::homeFolder();
        if (found.empty()) {
            EXPECT_EQ(PortSettings::configFolder(), "");
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_directory(found));
        EXPECT_NE(std::filesystem::canonical(found), std::filesystem::path("/"));
        EXPECT_NE(found, m_home + "/gone");
        EXPECT_EQ(PortSettings::configFolder(), found + "/.config/pyrelle/");
    }
}
