#pragma once

#include <string>

// A file that the simulator keeps for the tests that drive it (--trace, --state), by the rule
// of every file the tools write: only a regular file or a name not yet taken, written whole
// (beside itself, renamed over it) at each change, so that a reader never meets half of it;
// not synced, since the records end with the test that reads them. A path that is no such file (a pipe, a device, a folder, a link loop, a read-only
// file) is refused with the reason on the standard error, and nothing is written there.
class SimRecordFile
{
public:
    // An empty path keeps nothing.
    explicit SimRecordFile(std::string path = {});

    // Writes contents whole in place of the file: 0, or the exit code of a refused write.
    int replace(const std::string &contents);
    int append(const std::string &line);

private:
    std::string m_path;
    std::string m_contents;
};
