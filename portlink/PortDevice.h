#pragma once

#include "common/DeviceRefusal.h"

#include <string>
#include <vector>

// One opened camera device: a tty in raw mode read through a small receive buffer. Every
// wait for the camera is bounded by the time-out, and a device that hangs up fails at once,
// so a silent or unplugged camera never blocks the caller for longer than one time-out.
// Only a terminal is taken for the camera's line: whatever else has the device's name (a
// regular file, a FIFO, a folder, a link to /dev/zero) is refused before a byte is written.
class PortDevice {
public:
    using WaitHook = void (*)(void* context);

    PortDevice(int handle, std::string path, int timeoutMs);
    ~PortDevice();
    PortDevice(const PortDevice&) = delete;
    PortDevice& operator=(const PortDevice&) = delete;

    // 0 when open, negative when the device did not open (refusal() says why).
    int open();
    bool isOpen() const { return m_fd >= 0; }
    void close();
    const std::string& path() const { return m_path; }
    // Why the last open failed; None while open and before the first open.
    DeviceRefusal refusal() const { return m_refusal; }
    // The system's error number of a DeviceRefusal::SystemError, else 0.
    int systemError() const { return m_systemError; }

    bool write(const char* bytes, int length, int* written);
    // The line ends with the delimiter and holds at most `capacity` bytes with it.
    bool readLine(char* buffer, int capacity, const char* delimiter, int delimiterLength,
                  int* received);
    bool read(char* buffer, int length, int* received);
    // Whatever arrives until the line stays quiet for a moment, up to a bounded amount.
    const std::vector<char>& collectPending();
    // Drops what is buffered and what arrives until the line has been quiet for quietMs;
    // false when it never went quiet within the drain's time bound, or the device failed.
    bool drain(int quietMs, long* discarded);
    // Runs hook(context) every few milliseconds while the device waits on the camera, so that
    // a host on one thread keeps its windows answering; none: the waits call nothing.
    void setWaitHook(WaitHook hook, void* context);

private:
    enum class Wait { Data, TimedOut, Failed };
    // Waits as poll does, up to timeoutMs, for events on the device; with a wait hook, in
    // short slices with the hook run between them. Negative when the device failed or closed.
    int waitFor(short events, int timeoutMs);
    Wait fillBuffer();
    int buffered() const { return static_cast<int>(m_rxEnd - m_rxBegin); }
    void discardBuffered();
    int findDelimiter(const char* delimiter, int delimiterLength, int from) const;
    void drainUntilDelimiter(const char* delimiter, int delimiterLength);
    bool readDirect(char* buffer, int length, int* received);
    void log(const std::string& text) const;
    int refuse(DeviceRefusal refusal, int systemError);

    int m_handle;
    std::string m_path;
    int m_timeoutMs;
    int m_fd = -1;
    DeviceRefusal m_refusal = DeviceRefusal::None;
    int m_systemError = 0;
    std::vector<char> m_rx;
    std::size_t m_rxBegin = 0;
    std::size_t m_rxEnd = 0;
    std::vector<char> m_pending;
    WaitHook m_waitHook = nullptr;
    void* m_waitContext = nullptr;
};
