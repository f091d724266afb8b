// The exported functions: a table of devices by handle in front of PortDevice.

#include "portlink/Portlink.h"

#include "common/SuiteFiles.h"
#include "portlink/PortDevice.h"
#include "portlink/PortLog.h"
#include "portlink/PortSettings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

namespace {

// The devices log into PortLog as they close, also when a host never deleted its handle and
// the table is destroyed at process exit; the log is made first, so that it is destroyed
// after the table.
struct DeviceTable {
    DeviceTable() { PortLog::instance(); }
    std::mutex mutex;
    std::map<int, std::shared_ptr<PortDevice>> devices;
    int nextHandle = 1;
};

DeviceTable& table()
{
    static DeviceTable devices;
    return devices;
}

std::shared_ptr<PortDevice> deviceFor(int handle)
{
    auto& devices = table();
    std::lock_guard lock(devices.mutex);
    const auto found = devices.devices.find(handle);
    return found == devices.devices.end() ? nullptr : found->second;
}

} // namespace

extern "C" {

PORTLINK_EXPORT int New(int* handle)
{
    if (!handle)
        return 0;
    try {
        // The settings are loaded before the table lock is taken, so reading the environment and
        // portlink.conf never holds up calls on other handles.
        const PortSettings settings = PortSettings::load();
        auto& devices = table();
        std::lock_guard lock(devices.mutex);
        // Handles are numbered from 1 and the counter only grows under the lock, so 0 (which
        // Delete writes back) never names a device, and a deleted handle's number is not handed
        // out again.
        const int fresh = devices.nextHandle++;
        devices.devices[fresh] =
            std::make_shared<PortDevice>(fresh, settings.device, settings.timeoutMs);
        *handle = fresh;
        // The refusal goes into the log under the fresh handle, so the log shows which handle ran
        // on the defaults and the environment variables.
        if (!settings.refusal.empty())
            PortLog::instance().add(fresh, std::string(SuiteFiles::TransportSettings.name) + " not read: " + settings.refusal);
        PortLog::instance().add(fresh, "new handle for " + settings.device);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

PORTLINK_EXPORT int Delete(int* handle)
{
    if (!handle)
        return 0;
    // The device is taken out of the table under the lock but closed after the lock is released. A
    // call that already got its own shared_ptr through deviceFor keeps the object alive until that
    // call returns.
    std::shared_ptr<PortDevice> device;
    {
        auto& devices = table();
        std::lock_guard lock(devices.mutex);
        const auto found = devices.devices.find(*handle);
        if (found == devices.devices.end())
            return 0;
        device = found->second;
        devices.devices.erase(found);
    }
    device->close();
    // *handle is still the old number here, so the log line names the deleted handle before it is
    // zeroed.
    PortLog::instance().add(*handle, "handle deleted");
    *handle = 0;
    return 1;
}

PORTLINK_EXPORT int Open(int handle)
{
    const auto device = deviceFor(handle);
    // -1 for an unknown handle keeps the header's rule that a negative answer means the device did
    // not open.
    return device ? device->open() : -1;
}

PORTLINK_EXPORT int OpenRefusal(int handle, char* device, int capacity, int* systemError)
{
    const auto found = deviceFor(handle);
    // Example: with capacity 5 and path "/dev/ttyACM0" (12 bytes), length is min(12, 4) = 4, so
    // "/dev" is copied and the NUL goes at index 4. An unknown handle writes an empty string.
    if (device && capacity > 0) {
        const std::string path = found ? found->path() : std::string();
        const std::size_t length = std::min(path.size(), static_cast<std::size_t>(capacity) - 1);
        path.copy(device, length);
        device[length] = '\0';
    }
    // systemError is set independently of the buffer, so either argument may be null while the
    // other is filled.
    if (systemError)
        *systemError = found ? found->systemError() : 0;
    return found ? static_cast<int>(found->refusal()) : 0;
}

PORTLINK_EXPORT int IsOpen(int handle)
{
    const auto device = deviceFor(handle);
    return device && device->isOpen() ? 1 : 0;
}

PORTLINK_EXPORT int Close(int handle)
{
    const auto device = deviceFor(handle);
    if (!device)
        return 0;
    device->close();
    return 1;
}

PORTLINK_EXPORT int Read(int handle, void* buffer, int length, int* received, int /*flags*/)
{
    const auto device = deviceFor(handle);
    if (!device) {
        if (received)
            *received = 0;
        return 0;
    }
    // Whether the bytes are exactly `length` and how received is filled is up to PortDevice::read;
    // the flags argument is dropped here.
    return device->read(static_cast<char*>(buffer), length, received) ? 1 : 0;
}

PORTLINK_EXPORT int ReadforDelimiter(int handle, void* buffer, const char* delimiter,
                                     int delimiterLength, int* received, int capacity)
{
    const auto device = deviceFor(handle);
    if (!device) {
        if (received)
            *received = 0;
        return 0;
    }
    // A zero or negative capacity is replaced by 64, the smallest buffer a caller hands in,
    // instead of being passed on to readLine.
    if (capacity <= 0)
        capacity = Portlink::defaultLineCapacity;
    return device->readLine(static_cast<char*>(buffer), capacity, delimiter, delimiterLength,
                            received)
               ? 1
               : 0;
}

PORTLINK_EXPORT int Write(int handle, const void* bytes, int length, int* written, int /*flags*/)
{
    const auto device = deviceFor(handle);
    if (!device) {
        if (written)
            *written = 0;
        return 0;
    }
    return device->write(static_cast<const char*>(bytes), length, written) ? 1 : 0;
}

PORTLINK_EXPORT int Drain(int handle, int quietMs, int* discarded)
{
    // The count is cleared before the handle lookup, so an unknown handle also reports 0
    // discarded.
    if (discarded)
        *discarded = 0;
    const auto device = deviceFor(handle);
    if (!device)
        return 0;
    long count = 0;
    const bool quiet = device->drain(quietMs, &count);
    if (discarded)
        *discarded = static_cast<int>(std::min<long>(count, INT_MAX));
    return quiet ? 1 : 0;
}

PORTLINK_EXPORT int SetWaitHook(int handle, void (*hook)(void* context), void* context)
{
    const auto device = deviceFor(handle);
    if (!device)
        return 0;
    device->setWaitHook(hook, context);
    return 1;
}

PORTLINK_EXPORT void* GetBuffer(int handle, int* count)
{
    if (count)
        *count = 0;
    const auto device = deviceFor(handle);
    if (!device)
        return nullptr;
    const auto& pending = device->collectPending();
    // When nothing is pending the caller gets null with a count of 0, never a pointer to zero
    // bytes.
    if (pending.empty())
        return nullptr;
    if (count)
        *count = static_cast<int>(pending.size());
    // const_cast is needed only because the C signature returns void*.
    return const_cast<char*>(pending.data());
}

PORTLINK_EXPORT int ShowLogWindow(void)
{
    const std::string text = PortLog::instance().text();
    std::fputs(text.c_str(), stderr);
    return 1;
}

PORTLINK_EXPORT int SaveLogWindow(const char* path)
{
    // There is no window to tell it in: the host's standard error is where the log goes too.
    const auto saved = [](const std::string& target, const std::string& heading, std::string* reason) {
        const PortFiles::WriteOutcome outcome = PortLog::instance().saveTo(target, reason, heading);
        if (outcome == PortFiles::WriteOutcome::NotConfirmed)
            std::fprintf(stderr,
                         "Portlink: the log was written to %s, but the system could not confirm that it is safe "
                         "on disk: %s\n",
                         target.c_str(), reason->c_str());
        return outcome != PortFiles::WriteOutcome::Failed;
    };
    // A null or empty path skips straight to the config folder, and that copy then carries no
    // heading.
    const bool named = path && *path;
    std::string reason;
    if (named && saved(path, {}, &reason))
        return 1;
    const std::string notWritten = named ? "the log was not written to " + std::string(path) + ": " + reason : "";
    // The program's folder may be read-only (an installed program), or its log another user's
    // link: the log goes with the user's settings instead, and says so on its first line.
    const std::string folder = PortSettings::configFolder();
    std::string fallback;
    std::string fallbackReason;
    if (!folder.empty()) {
        // The config folder may not exist yet; if it cannot be made, the save below fails and that
        // failure is reported.
        PortFiles::makeFolders(folder);
        fallback = folder + Portlink::logFileName;
        const std::string heading = named ? "Portlink: " + notWritten + "; it was written here instead\n" : "";
        if (saved(fallback, heading, &fallbackReason)) {
            if (named)
                std::fprintf(stderr, "Portlink: %s; it was written to %s instead\n", notWritten.c_str(), fallback.c_str());
            return 1;
        }
    }
    // When every attempt failed, each target's own reason is printed: first the named path, then
    // the fallback if one was tried.
    if (named)
        std::fprintf(stderr, "Portlink: %s\n", notWritten.c_str());
    if (!fallback.empty())
        std::fprintf(stderr, "Portlink: the log was not written to %s: %s\n", fallback.c_str(), fallbackReason.c_str());
    return 0;
}

} // extern "C"
