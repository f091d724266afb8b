#pragma once

#include "common/DeviceRefusal.h"
#include "common/SuiteFiles.h"

// The transport library's C interface. Every function takes the device handle that New
// created as its first argument (except the two log functions) and answers nonzero for
// success unless said otherwise.

#if defined(PORTLINK_BUILDING)
#define PORTLINK_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define PORTLINK_EXPORT extern "C"
#endif

// Writes a fresh handle through `handle`; 0 when no handle could be made.
PORTLINK_EXPORT int New(int* handle);
// Closes the device if open and forgets the handle; sets *handle to 0.
PORTLINK_EXPORT int Delete(int* handle);
// Opens the camera's serial device; 0 on success, negative when it did not open. Only a
// terminal opens: anything else that has the device's name is refused and left untouched.
PORTLINK_EXPORT int Open(int handle);
// Why the last Open of the handle failed: a DeviceRefusal number (0 while the device is open,
// before Open and for an unknown handle). The device's path goes into `device`, cut to
// `capacity` bytes with its terminating NUL, and for DeviceRefusal::SystemError the system's
// error number through `systemError` (else 0); either may be null.
PORTLINK_EXPORT int OpenRefusal(int handle, char* device, int capacity, int* systemError);
// 1 while the device is open, else 0.
PORTLINK_EXPORT int IsOpen(int handle);
PORTLINK_EXPORT int Close(int handle);
// Receives exactly `length` bytes; `flags` is reserved and passed as 0.
PORTLINK_EXPORT int Read(int handle, void* buffer, int length, int* received, int flags);
// Receives one line up to and including the delimiter. `capacity` is the size of `buffer`:
// a line that does not fit is drained up to its delimiter and reported as a failure.
// A capacity of 0 stands for the smallest buffer a caller hands in, 64 bytes.
PORTLINK_EXPORT int ReadforDelimiter(int handle, void* buffer, const char* delimiter,
                                     int delimiterLength, int* received, int capacity);
// Sends `length` bytes; any reply still unread from an earlier command is discarded
// first, so that every command starts on a clean line. `flags` is reserved (0).
PORTLINK_EXPORT int Write(int handle, const void* bytes, int length, int* written, int flags);
// Discards whatever the camera still sends until the line has been quiet for `quietMs`
// (at most the read time-out), and the count discarded through `discarded`. 1 when the line
// went quiet, 0 when the camera kept sending past a few seconds or the device failed.
PORTLINK_EXPORT int Drain(int handle, int quietMs, int* discarded);
// While the device waits on the camera (for an answer, for room on the line, for the line to
// go quiet), calls hook(context) every few milliseconds, so that a host on one thread keeps
// its windows answering; a null hook waits without calling. The wait still ends after the
// time-out of silence. The hook must not call the library for this handle. 0 for an unknown
// handle.
PORTLINK_EXPORT int SetWaitHook(int handle, void (*hook)(void* context), void* context);
// Collects what the camera sent after the last line or block that was read and answers
// its address; the byte count goes through `count`. Null when nothing arrived.
PORTLINK_EXPORT void* GetBuffer(int handle, int* count);
// There is no log window on this platform: the log is written to standard error.
PORTLINK_EXPORT int ShowLogWindow(void);
// Writes the log to `path`; when that file cannot be written, to Portlink.log in the
// user's Pyrelle config folder, which then says on its first line, as standard error does,
// where the log was to go and why it did not. 1 when the log was written somewhere.
PORTLINK_EXPORT int SaveLogWindow(const char* path);

namespace Portlink {
inline constexpr int defaultLineCapacity = 64;
inline constexpr const char* libraryFileName = SuiteFiles::TransportLibrary.name;
inline constexpr const char* logFileName = SuiteFiles::TransportLog.name;
} // namespace Portlink
