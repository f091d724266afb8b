#pragma once

#include "portlink/PortFiles.h"

#include <deque>
#include <mutex>
#include <string>

// The library's log: one line per event (open, close, each command line sent, each line
// received, each block received, every failure), kept in memory with the oldest lines
// dropped beyond a fixed count, and written out on request.
class PortLog {
public:
    static PortLog& instance();

    void add(int handle, const std::string& text);
    // A received or sent line, shown with its control characters escaped and cut short.
    void addLine(int handle, const char* direction, const char* bytes, int length);
    // Writes the log whole (PortFiles::writeWhole), after heading when one is given, with the
    // system's reason in *reason when it was not written or not confirmed on disk.
    PortFiles::WriteOutcome saveTo(const std::string& path, std::string* reason = nullptr,
                                   const std::string& heading = {}) const;
    std::string text() const;

private:
    static constexpr std::size_t maxLines = 5000;
    mutable std::mutex m_mutex;
    std::deque<std::string> m_lines;
};
