#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Every test program starts here. Tests never touch the user's own settings or need a
// display: the config and runtime homes live below the build tree, and widgets draw off
// screen unless the caller asked for a real display.
int main(int argc, char **argv)
{
    const std::filesystem::path home = PYRELLE_TEST_HOME;
    std::filesystem::create_directories(home / "config");
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("PYRELLE_SOURCE_DIR", PYRELLE_SOURCE_DIR, 1);
    ::setenv("PYRELLE_BINARY_DIR", PYRELLE_BINARY_DIR, 1);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
