// A stand-in for the transport library in protocol tests. Replies come from a byte queue
// that the test fills (ScriptPush); every write is recorded (ScriptSent). A read that finds
// too few bytes fails, as a camera that went silent would. ScriptQuiet marks where the
// camera pauses: a drain discards the bytes before the next mark (none without a mark).
// ScriptRefuseOpen makes every Open fail with a refusal of the device "/dev/scripted".

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

namespace {

std::string pending;
std::string sent;
int deleteCalls = 0;
int openCalls = 0;
int savedLogs = 0;
int openRefusal = 0; // a DeviceRefusal number; 0 opens
// Quiet marks as counts of bytes pushed before them; `consumed` counts the bytes taken off
// the front of the queue.
std::deque<std::size_t> quietMarks;
std::size_t pushed = 0;
std::size_t consumed = 0;

void consume(std::size_t length)
{
    length = std::min(length, pending.size());
    pending.erase(0, length);
    consumed += length;
}

} // namespace

extern "C" {

void ScriptReset()
{
    pending.clear();
    sent.clear();
    deleteCalls = 0;
    openCalls = savedLogs = openRefusal = 0;
    quietMarks.clear();
    pushed = consumed = 0;
}

void ScriptPush(const char* bytes, int length)
{
    pending.append(bytes, static_cast<std::size_t>(length));
    pushed += static_cast<std::size_t>(length);
}

void ScriptQuiet()
{
    quietMarks.push_back(pushed);
}

int ScriptSent(char* out, int capacity)
{
    const int length = std::min(static_cast<int>(sent.size()), capacity);
    std::memcpy(out, sent.data(), static_cast<std::size_t>(length));
    return static_cast<int>(sent.size());
}

int ScriptPendingLength()
{
    return static_cast<int>(pending.size());
}

int ScriptDeleteCalls()
{
    return deleteCalls;
}

int New(int* handle)
{
    *handle = 7;
    return 1;
}

int Delete(int* handle)
{
    ++deleteCalls;
    *handle = 0;
    return 1;
}

void ScriptRefuseOpen(int refusal)
{
    openRefusal = refusal;
}

int ScriptOpenCalls()
{
    return openCalls;
}

int ScriptSavedLogs()
{
    return savedLogs;
}

int Open(int)
{
    ++openCalls;
    return openRefusal == 0 ? 0 : -1;
}

int OpenRefusal(int, char* device, int capacity, int* systemError)
{
    std::snprintf(device, static_cast<std::size_t>(capacity), "%s", openRefusal == 0 ? "" : "/dev/scripted");
    *systemError = 0;
    return openRefusal;
}

int IsOpen(int) { return 1; }
int Close(int) { return 1; }

int Write(int, const void* bytes, int length, int* written, int)
{
    sent.append(static_cast<const char*>(bytes), static_cast<std::size_t>(length));
    *written = length;
    return 1;
}

int ReadforDelimiter(int, void* buffer, const char* delimiter, int delimiterLength, int* received, int capacity)
{
    *received = 0;
    const auto at = pending.find(std::string(delimiter, static_cast<std::size_t>(delimiterLength)));
    if (at == std::string::npos)
        return 0;
    const std::size_t length = at + static_cast<std::size_t>(delimiterLength);
    if (capacity <= 0 || length > static_cast<std::size_t>(capacity)) {
        consume(length);
        return 0;
    }
    std::memcpy(buffer, pending.data(), length);
    consume(length);
    *received = static_cast<int>(length);
    return 1;
}

int Read(int, void* buffer, int length, int* received, int)
{
    *received = 0;
    if (pending.size() < static_cast<std::size_t>(length)) {
        consume(pending.size());
        return 0;
    }
    std::memcpy(buffer, pending.data(), static_cast<std::size_t>(length));
    consume(static_cast<std::size_t>(length));
    *received = length;
    return 1;
}

int Drain(int, int, int* discarded)
{
    *discarded = 0;
    while (!quietMarks.empty() && quietMarks.front() <= consumed)
        quietMarks.pop_front();
    if (quietMarks.empty())
        return 1;
    const std::size_t length = quietMarks.front() - consumed;
    quietMarks.pop_front();
    consume(length);
    *discarded = static_cast<int>(length);
    return 1;
}

void* GetBuffer(int, int* count)
{
    *count = 0;
    return nullptr;
}

int ShowLogWindow() { return 1; }
int SaveLogWindow(const char*)
{
    ++savedLogs;
    return 1;
}

} // extern "C"
