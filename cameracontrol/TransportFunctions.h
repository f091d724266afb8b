#pragma once

// Signatures of the transport library's functions, looked up by name at connection.
namespace Transport {

using NewFn = int (*)(int* handle);
using DeleteFn = int (*)(int* handle);
using OpenFn = int (*)(int handle);
// Why the last Open failed: a DeviceRefusal number, the device's path (cut to capacity with
// its NUL) and the system's error number of a DeviceRefusal::SystemError. Optional: without
// it a device that did not open is told without a reason.
using OpenRefusalFn = int (*)(int handle, char* device, int capacity, int* systemError);
using IsOpenFn = int (*)(int handle);
using CloseFn = int (*)(int handle);
using ReadFn = int (*)(int handle, void* buffer, int length, int* received, int flags);
// The last argument carries the capacity of the buffer, so the library never writes past it.
using ReadforDelimiterFn = int (*)(int handle, void* buffer, const char* delimiter,
                                   int delimiterLength, int* received, int capacity);
using WriteFn = int (*)(int handle, const void* bytes, int length, int* written, int flags);
using GetBufferFn = void* (*)(int handle, int* count);
// Discards what the camera still sends until the line has been quiet for quietMs; nonzero
// when it went quiet, 0 when it kept sending past the library's own bound. Optional: a
// library without it is drained through Read.
using DrainFn = int (*)(int handle, int quietMs, int* discarded);
// Has the library call hook(context) every few milliseconds while it waits on the camera.
// Optional: without it the host waits without hearing of the wait.
using WaitHook = void (*)(void* context);
using SetWaitHookFn = int (*)(int handle, WaitHook hook, void* context);
using ShowLogWindowFn = int (*)();
using SaveLogWindowFn = int (*)(const char* path);

} // namespace Transport
