/*
 * Turns a writer tool's arguments into one path or an exit code. The words are scanned once, and
 * help or an unknown option stops the scan at once. After the scan the number of paths is checked.
 * Each refusal prints through refuse and gives 2.
 */
#include "tools/writercommandline/WriterCommandLine.h"

#include <cstdio>
#include <vector>

WriterCommandLine::WriterCommandLine(int argc, char **argv, const char *usage) : m_usage(usage)
{
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // An empty word and a lone "-" count as paths, and after "--" so does every word.
        if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
            paths.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            std::printf("usage: %s\n", m_usage);
            // Help leaves no path and exit code 0, so the tool ends successfully without writing.
            return;
        } else {
            m_exitCode = refuse("unknown option " + word);
            return;
        }
    }
    if (paths.size() != 1) {
        m_exitCode = refuse(paths.empty() ? "no path given" : "more than one path given");
        return;
    }
    // An empty path would stand for the folder the tool runs in.
    if (paths.front().empty()) {
        m_exitCode = refuse("an empty path names nothing to write");
        return;
    }
    m_path = paths.front();
}

int WriterCommandLine::refuse(const std::string &why) const
{
    std::fprintf(stderr, "%s\nusage: %s\n", why.c_str(), m_usage);
    // 2 is the exit code of every refused command line.
    return 2;
}
