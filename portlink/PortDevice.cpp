#include "portlink/PortDevice.h"

#include "portlink/PortLog.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::size_t receiveBufferSize = 64 * 1024;
// A line that overflows its buffer is drained up to its delimiter, but never beyond this
// many bytes: a camera that streams without end must still give the caller back control.
constexpr long maxDrainBytes = 4L * 1024 * 1024;
constexpr int maxLineCapacity = 16 * 1024 * 1024;
// A drain gives up on a camera that keeps sending after this long.
constexpr int maxDrainMs = 5000;
// What GetBuffer collects for one command is bounded like a line.
constexpr std::size_t maxPendingBytes = 16 * 1024 * 1024;
// How often a wait on the camera runs the host's wait hook: a screen reader asks a window
// question after question, each answered at the next run of the hook, so often enough that a
// walk through a window's controls costs no noticeable time; still a trifle for the processor.
constexpr int waitSliceMs = 5;

// The kind of a file that is no terminal, as its status gives it.
DeviceRefusal refusalOfKind(mode_t mode)
{
    if (S_ISREG(mode))
        return DeviceRefusal::RegularFile;
    if (S_ISFIFO(mode))
        return DeviceRefusal::Pipe;
    if (S_ISDIR(mode))
        return DeviceRefusal::Folder;
    if (S_ISSOCK(mode))
        return DeviceRefusal::Socket;
    return DeviceRefusal::NotATerminal;
}

// Why a device name did not open: what has the name when it is no character device (a
// socket cannot be opened, a read-only file may not be), else the system's reason.
DeviceRefusal refusalOfFailedOpen(const std::string& path, int error)
{
    struct stat facts {};
    if (::stat(path.c_str(), &facts) == 0 && !S_ISCHR(facts.st_mode))
        return refusalOfKind(facts.st_mode);
    if (error == ENOENT)
        return DeviceRefusal::Missing;
    if (error == ELOOP)
        return DeviceRefusal::LinkLoop;
    return DeviceRefusal::SystemError;
}

const char* describe(DeviceRefusal refusal)
{
    switch (refusal) {
    case DeviceRefusal::Missing:
        return "no such device";
    case DeviceRefusal::RegularFile:
        return "a regular file, no terminal";
    case DeviceRefusal::Pipe:
        return "a FIFO, no terminal";
    case DeviceRefusal::Folder:
        return "a folder, no terminal";
    case DeviceRefusal::Socket:
        return "a socket, no terminal";
    case DeviceRefusal::NotATerminal:
        return "a device that takes no terminal settings";
    case DeviceRefusal::LinkLoop:
        return "its symbolic links lead round in a loop";
    case DeviceRefusal::None:
    case DeviceRefusal::SystemError:
        break;
    }
    return "";
}

void makeRaw(termios* tio)
{
    cfmakeraw(tio);
    tio->c_cflag |= CLOCAL | CREAD;
    tio->c_cc[VMIN] = 0;
    tio->c_cc[VTIME] = 0;
    cfsetispeed(tio, B115200);
    cfsetospeed(tio, B115200);
}

} // namespace

PortDevice::PortDevice(int handle, std::string path, int timeoutMs)
    : m_handle(handle), m_path(std::move(path)), m_timeoutMs(timeoutMs), m_rx(receiveBufferSize)
{
}

PortDevice::~PortDevice()
{
    close();
}

void PortDevice::log(const std::string& text) const
{
    PortLog::instance().add(m_handle, text);
}

// The name is opened without creating anything and without waiting (for a FIFO's other end
// or a line's carrier), and never becomes the host's controlling terminal. Whether it is the
// camera's line is decided on the opened descriptor, before anything is written to it.
int PortDevice::open()
{
    close();
    m_refusal = DeviceRefusal::None;
    m_systemError = 0;
    m_fd = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        return refuse(refusalOfFailedOpen(m_path, error), error);
    }
    struct stat facts {};
    if (::fstat(m_fd, &facts) != 0)
        return refuse(DeviceRefusal::SystemError, errno);
    if (!S_ISCHR(facts.st_mode))
        return refuse(refusalOfKind(facts.st_mode), 0);
    termios tio{};
    if (tcgetattr(m_fd, &tio) != 0)
        return errno == ENOTTY || errno == EINVAL ? refuse(DeviceRefusal::NotATerminal, 0)
                                                  : refuse(DeviceRefusal::SystemError, errno);
    makeRaw(&tio);
    if (tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return refuse(DeviceRefusal::SystemError, errno);
    tcflush(m_fd, TCIOFLUSH);
    log("open " + m_path + " (time-out " + std::to_string(m_timeoutMs) + " ms)");
    return 0;
}

int PortDevice::refuse(DeviceRefusal refusal, int systemError)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_refusal = refusal;
    m_systemError = refusal == DeviceRefusal::SystemError ? systemError : 0;
    log("open " + m_path + " refused: "
        + (refusal == DeviceRefusal::SystemError ? std::string(std::strerror(systemError)) : describe(refusal)));
    return -1;
}

void PortDevice::close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    discardBuffered();
    log("close " + m_path);
}

void PortDevice::discardBuffered()
{
    m_rxBegin = m_rxEnd = 0;
}

PortDevice::Wait PortDevice::fillBuffer()
{
    if (m_fd < 0)
        return Wait::Failed;
    if (m_rxBegin == m_rxEnd)
        discardBuffered();
    if (m_rxEnd == m_rx.size()) { // move what is left to the front
        std::memmove(m_rx.data(), m_rx.data() + m_rxBegin, m_rxEnd - m_rxBegin);
        m_rxEnd -= m_rxBegin;
        m_rxBegin = 0;
    }
    if (m_rxEnd == m_rx.size())
        return Wait::Failed; // callers size the buffer to the longest line they accept
    for (;;) {
        const int ready = waitFor(POLLIN, m_timeoutMs);
        if (ready == 0)
            return Wait::TimedOut;
        if (ready < 0)
            return Wait::Failed;
        const ssize_t got = ::read(m_fd, m_rx.data() + m_rxEnd, m_rx.size() - m_rxEnd);
        if (got > 0) {
            m_rxEnd += static_cast<std::size_t>(got);
            return Wait::Data;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return Wait::Failed; // end of file or EIO: the other side hung up
    }
}

void PortDevice::setWaitHook(WaitHook hook, void* context)
{
    m_waitHook = hook;
    m_waitContext = context;
}

int PortDevice::waitFor(short events, int timeoutMs)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    for (;;) {
        if (m_fd < 0) // closed by what the hook ran
            return -1;
        // Rounded up: a wait never ends before its time-out, only in whole milliseconds after.
        const auto left = std::max<long long>(0, ceil<milliseconds>(deadline - steady_clock::now()).count());
        const bool sliced = m_waitHook && left > waitSliceMs;
        pollfd pfd{m_fd, events, 0};
        const int ready = ::poll(&pfd, 1, sliced ? waitSliceMs : static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 0 || !sliced)
            return ready;
        // A hook that took longer than the time left still sees what arrived meanwhile.
        m_waitHook(m_waitContext);
    }
}

bool PortDevice::write(const char* bytes, int length, int* written)
{
    if (written)
        *written = 0;
    if (m_fd < 0 || length < 0 || (length > 0 && !bytes)) {
        log("write refused: device not open");
        return false;
    }
    // A reply that came too late for an earlier command must not answer this one.
    tcflush(m_fd, TCIFLUSH);
    discardBuffered();
    PortLog::instance().addLine(m_handle, "send", bytes, length);
    int sent = 0;
    // A command line nearly always fits the line's buffer at once: the wait is only for a
    // line that is full.
    while (sent < length) {
        const ssize_t put = ::write(m_fd, bytes + sent, static_cast<std::size_t>(length - sent));
        if (put > 0) {
            sent += static_cast<int>(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put == 0 || errno != EAGAIN) {
            log(put == 0 ? std::string("write failed: nothing taken")
                         : std::string("write failed: ") + std::strerror(errno));
            break;
        }
        const int ready = waitFor(POLLOUT, m_timeoutMs);
        if (ready <= 0) {
            log(ready == 0 ? "write timed out" : "write failed");
            break;
        }
    }
    if (written)
        *written = sent;
    return sent == length;
}

int PortDevice::findDelimiter(const char* delimiter, int delimiterLength, int from) const
{
    const char* begin = m_rx.data() + m_rxBegin;
    const char* end = m_rx.data() + m_rxEnd;
    const char* found = std::search(begin + from, end, delimiter, delimiter + delimiterLength);
    return found == end ? -1 : static_cast<int>(found - begin);
}

bool PortDevice::readLine(char* buffer, int capacity, const char* delimiter, int delimiterLength,
                          int* received)
{
    if (received)
        *received = 0;
    if (!buffer || !delimiter || delimiterLength <= 0 || capacity < delimiterLength) {
        log("line read refused: bad arguments");
        return false;
    }
    if (static_cast<std::size_t>(capacity) >= m_rx.size()) {
        if (capacity >= maxLineCapacity)
            capacity = maxLineCapacity - 1;
        m_rx.resize(static_cast<std::size_t>(capacity) + 1);
    }
    int searched = 0;
    for (;;) {
        const int at = findDelimiter(delimiter, delimiterLength, searched);
        if (at >= 0 && at + delimiterLength <= capacity) {
            const int length = at + delimiterLength;
            std::memcpy(buffer, m_rx.data() + m_rxBegin, static_cast<std::size_t>(length));
            m_rxBegin += static_cast<std::size_t>(length);
            if (received)
                *received = length;
            PortLog::instance().addLine(m_handle, "line", buffer, length);
            return true;
        }
        if (at >= 0 || buffered() >= capacity) {
            log("line longer than " + std::to_string(capacity) + " bytes: drained and refused");
            drainUntilDelimiter(delimiter, delimiterLength);
            return false;
        }
        searched = std::max(0, buffered() - delimiterLength + 1);
        const Wait wait = fillBuffer();
        if (wait != Wait::Data) {
            log(wait == Wait::TimedOut ? "line read timed out" : "line read failed: device gone");
            return false;
        }
    }
}

void PortDevice::drainUntilDelimiter(const char* delimiter, int delimiterLength)
{
    long drained = 0;
    while (drained < maxDrainBytes) {
        const int at = findDelimiter(delimiter, delimiterLength, 0);
        if (at >= 0) {
            m_rxBegin += static_cast<std::size_t>(at + delimiterLength);
            return;
        }
        // Keep a partial delimiter at the end of the buffer for the next search.
        const int keep = std::min(buffered(), delimiterLength - 1);
        drained += buffered() - keep;
        m_rxBegin = m_rxEnd - static_cast<std::size_t>(keep);
        if (fillBuffer() != Wait::Data)
            return;
    }
}

bool PortDevice::read(char* buffer, int length, int* received)
{
    if (received)
        *received = 0;
    if (length < 0 || (length > 0 && !buffer)) {
        log("block read refused: bad arguments");
        return false;
    }
    const int fromBuffer = std::min(buffered(), length);
    if (fromBuffer > 0) {
        std::memcpy(buffer, m_rx.data() + m_rxBegin, static_cast<std::size_t>(fromBuffer));
        m_rxBegin += static_cast<std::size_t>(fromBuffer);
    }
    int got = fromBuffer;
    const bool complete = readDirect(buffer + got, length - got, &got);
    if (received)
        *received = got;
    if (!complete)
        log("block of " + std::to_string(length) + " bytes broke off after " + std::to_string(got));
    return complete;
}

// Reads the rest of a block straight into the caller's buffer, without the receive buffer.
bool PortDevice::readDirect(char* buffer, int length, int* total)
{
    int done = 0;
    while (done < length) {
        if (m_fd < 0)
            return false;
        const int ready = waitFor(POLLIN, m_timeoutMs);
        if (ready <= 0) {
            log(ready == 0 ? "block read timed out" : "block read failed");
            return false;
        }
        const ssize_t got = ::read(m_fd, buffer + done, static_cast<std::size_t>(length - done));
        if (got > 0) {
            done += static_cast<int>(got);
            *total += static_cast<int>(got);
        } else if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        else {
            log("block read failed: device gone");
            return false;
        }
    }
    return true;
}

const std::vector<char>& PortDevice::collectPending()
{
    m_pending.assign(m_rx.data() + m_rxBegin, m_rx.data() + m_rxEnd);
    discardBuffered();
    const int quietMs = std::min(m_timeoutMs, 200);
    char chunk[4096];
    while (m_fd >= 0 && m_pending.size() < maxPendingBytes && waitFor(POLLIN, quietMs) > 0) {
        const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        m_pending.insert(m_pending.end(), chunk, chunk + got);
    }
    log("collected " + std::to_string(m_pending.size()) + " bytes");
    return m_pending;
}

bool PortDevice::drain(int quietMs, long* discarded)
{
    *discarded = buffered();
    discardBuffered();
    if (m_fd < 0)
        return false;
    quietMs = std::clamp(quietMs, 1, m_timeoutMs);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    char chunk[4096];
    while (elapsedMs() < maxDrainMs) {
        const int ready = waitFor(POLLIN, quietMs);
        if (ready == 0) {
            log("drained " + std::to_string(*discarded) + " bytes");
            return true;
        }
        if (ready < 0)
            return false;
        const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
        if (got > 0)
            *discarded += got;
        else if (!(got < 0 && (errno == EINTR || errno == EAGAIN)))
            return false; // the other side hung up
    }
    log("line still busy after draining " + std::to_string(*discarded) + " bytes");
    return false;
}
