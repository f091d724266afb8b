#include "QtMessageGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Under scripts/run-tests every test takes one of the virtual displays that the script
// started, so windows of tests that run side by side never take each other's focus.
void useAllottedDisplay()
{
    const char *allotted = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
    if (!allotted)
        return;
    const std::string group = allotted; // "id:<display number>,slots:1"
    const auto start = group.find("id:");
    if (start == std::string::npos)
        return;
    const auto end = group.find(',', start);
    const std::string number = group.substr(start + 3, end == std::string::npos ? end : end - start - 3);
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

} // namespace

// Every test program starts here. Tests never touch the user's own settings: the config and
// runtime homes live below the build tree. Widgets draw off screen unless the caller, or the
// display allotted by scripts/run-tests, gives a real display.
int main(int argc, char **argv)
{
    const std::filesystem::path home = PYRELLE_TEST_HOME;
    std::filesystem::create_directories(home / "config");
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    useAllottedDisplay();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("PYRELLE_SOURCE_DIR", PYRELLE_SOURCE_DIR, 1);
    ::setenv("PYRELLE_BINARY_DIR", PYRELLE_BINARY_DIR, 1);

    ::testing::InitGoogleTest(&argc, argv);
    failTestsOnQtWarnings();
    return RUN_ALL_TESTS();
}
