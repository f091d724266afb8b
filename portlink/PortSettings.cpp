/*
 * Gathers the transport settings from three sources, each overriding the one before it: the
 * defaults, a settings file in the configuration folder, then the PORTLINK_DEVICE and
 * PORTLINK_TIMEOUT_MS variables. The folder comes from an absolute XDG_CONFIG_HOME, or else from a
 * home folder that passes isHomeFolder. When the file is refused, the defaults stand and the
 * reason is left in settings->refusal.
 */
#include "portlink/PortSettings.h"

#include "common/SuiteFiles.h"
#include "portlink/PortFiles.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool parseTimeout(const std::string& text, int* timeoutMs)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // An empty text is rejected explicitly, because strtol leaves end on its terminating null and
    // the check would pass. "250ms", "0" and anything above 600000 are rejected, and the earlier
    // value is kept.
    if (text.empty() || *end != '\0' || value < 1 || value > 600000)
        return false;
    *timeoutMs = static_cast<int>(value);
    return true;
}

void readConfigFile(const std::string& path, PortSettings* settings)
{
    std::string contents;
    // A missing file leaves the settings and the refusal as they were.
    if (PortFiles::readSettings(path, SuiteFiles::TransportSettings.longest, &contents, &settings->refusal)
        != PortFiles::ReadOutcome::Read)
        return;
    std::istringstream in(contents);
    std::string line;
    while (std::getline(in, line)) {
        // Everything from the first '#' on is dropped, so "device = /dev/ttyUSB0 # camera" yields
        // the key device and the value /dev/ttyUSB0.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto equals = line.find('=');
        // A line without '=' is taken whole as the device path; a later such line or a device key
        // replaces it.
        if (equals == std::string::npos) {
            settings->device = line;
            continue;
        }
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        // An empty device value and any unknown key are ignored.
        if (key == "device" && !value.empty())
            settings->device = value;
        else if (key == "timeout_ms")
            parseTimeout(value, &settings->timeoutMs);
    }
}

// The home folder the user database gives; empty when it has none.
std::string userDatabaseHome()
{
    const long advised = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it gives no advice; the clamp then yields 1024 bytes, and it caps
    // the buffer at 1 MiB.
    std::vector<char> buffer(std::size_t(std::clamp(advised, 1024L, 1024L * 1024L)));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

std::string fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A full path to a folder that is not the root, into which nothing of the user's may go.
bool isHomeFolder(const std::string& path)
{
    struct stat folder {};
    struct stat root {};
    // Rejects a relative path, anything that is not a folder, and the root itself. The root is
    // compared by device and inode, so "//" is rejected too.
    return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode)
        && ::stat("/", &root) == 0 && !(folder.st_dev == root.st_dev && folder.st_ino == root.st_ino);
}

} // namespace

std::string PortSettings::configFolder()
{
    // A relative XDG_CONFIG_HOME counts as unset, as for the programs.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/pyrelle/";
    const std::string home = homeFolder();
    // Without a home folder the result is empty, and load skips the file.
    return home.empty() ? std::string() : home + "/.config/pyrelle/";
}

std::string PortSettings::homeFolder()
{
    // HOME is tried first; when it is "/" or not a folder, the user database's entry is tried.
    const std::string candidates[] = {fromEnvironment("HOME"), userDatabaseHome()};
    for (const std::string& candidate : candidates) {
        if (isHomeFolder(candidate))
            return candidate;
    }
    return {};
}

PortSettings PortSettings::load()
{
    PortSettings settings;
    const std::string folder = configFolder();
    if (!folder.empty())
        readConfigFile(folder + SuiteFiles::TransportSettings.name, &settings);
    // An empty PORTLINK_DEVICE is ignored; an empty PORTLINK_TIMEOUT_MS reaches parseTimeout,
    // which rejects it.
    if (const char* device = std::getenv("PORTLINK_DEVICE"); device && *device)
        settings.device = device;
    if (const char* timeout = std::getenv("PORTLINK_TIMEOUT_MS"); timeout)
        parseTimeout(timeout, &settings.timeoutMs);
    return settings;
}
