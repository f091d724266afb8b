#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// What has a name: its kind, which file it is, its length and when it last changed, where a
// link leads and the first bytes of a regular file; "missing" when nothing has it. Two equal
// prints say that nothing changed it.
inline std::string fingerprint(const std::string& path)
{
    struct stat facts {};
    if (::lstat(path.c_str(), &facts) != 0)
        return "missing";
    std::ostringstream print;
    print << facts.st_mode << ' ' << facts.st_ino << ' ' << facts.st_size << ' ' << facts.st_mtim.tv_sec << '.'
          << facts.st_mtim.tv_nsec;
    char target[4096];
    if (const ssize_t length = ::readlink(path.c_str(), target, sizeof target); length > 0)
        print << " -> " << std::string(target, std::size_t(length));
    if (S_ISREG(facts.st_mode)) {
        std::string head(4096, '\0');
        std::ifstream file(path, std::ios::binary);
        file.read(head.data(), std::streamsize(head.size()));
        print << ' ' << head.substr(0, std::size_t(file.gcount()));
    }
    return print.str();
}

// The whole of a (small) file; empty when there is none.
inline std::string contentsOf(const std::string& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}
