// Where the transport library looks for portlink.conf: the programs' config folder, found by
// the programs' one home rule, never "/.config/pyrelle/".

#include "portlink/PortSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_previous)
            ::setenv(m_name, m_previous->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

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
