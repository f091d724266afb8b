#pragma once

#include <optional>
#include <string>

// The command line of a tool that writes files to one path: "--help" prints the usage and
// writes nothing; any other word that starts with "-" is an option the tool does not know,
// refused with the usage before anything is written, and so is an empty path. "--" ends the
// options, so that a path that starts with "-" can still be named.
class WriterCommandLine
{
public:
    // usage is the line after "usage: ", such as "sitwriter <output.sit>".
    WriterCommandLine(int argc, char **argv, const char *usage);

    // The one path to write to, or none when the tool must end with exitCode().
    const std::optional<std::string> &path() const { return m_path; }
    int exitCode() const { return m_exitCode; }

private:
    int refuse(const std::string &why) const;

    const char *m_usage;
    std::optional<std::string> m_path;
    int m_exitCode = 0;
};
