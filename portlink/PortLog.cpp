/*
 * Keeps one process-wide log as a bounded list of time-stamped lines in memory, guarded by one
 * mutex so that any thread may add, read or save. Each line is stamped and tagged with its handle
 * before it is stored; addLine first turns raw bytes into readable text, and saveTo writes a
 * joined copy through PortFiles::writeWhole.
 */
#include "portlink/PortLog.h"

#include "portlink/PortFiles.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::string timeStamp()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The milliseconds come from the same instant as the seconds, so a stamp such as 14:03:07.042
    // never mixes two clock readings.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(millis));
    return text;
}

std::string escaped(const char* bytes, int length)
{
    constexpr int shownLength = 120;
    std::string text;
    // Only the first 120 bytes are shown; a 300-byte line ends with "... (300 bytes)".
    for (int i = 0; i < length && i < shownLength; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        } else
            text += static_cast<char>(c);
    }
    if (length > shownLength)
        text += "... (" + std::to_string(length) + " bytes)";
    return text;
}

} // namespace

PortLog& PortLog::instance()
{
    static PortLog log;
    return log;
}

void PortLog::add(int handle, const std::string& text)
{
    // The line is built before the lock is taken, so formatting never holds up other threads.
    std::string line = timeStamp() + " [" + std::to_string(handle) + "] " + text;
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
    // Drops the oldest lines, so at most maxLines stay.
    while (m_lines.size() > maxLines)
        m_lines.pop_front();
}

void PortLog::addLine(int handle, const char* direction, const char* bytes, int length)
{
    add(handle, std::string(direction) + " " + escaped(bytes, length));
}

std::string PortLog::text() const
{
    std::lock_guard lock(m_mutex);
    std::string all;
    for (const auto& line : m_lines)
        all += line + "\n";
    return all;
}

PortFiles::WriteOutcome PortLog::saveTo(const std::string& path, std::string* reason, const std::string& heading) const
{
    // text() takes the lock itself, so the saved copy is a snapshot and lines added during the
    // write are left out.
    return PortFiles::writeWhole(path, heading + text(), reason);
}
