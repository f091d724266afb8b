#pragma once

// Why the transport library did not open the camera's device, as its OpenRefusal function
// answers it to the camera control: the numbers are the interface between the two libraries.
// Plain constants without Qt, for the transport library, which needs nothing beyond the C++
// runtime.
enum class DeviceRefusal : int {
    None = 0,         // the device is open, or no open was tried
    Missing = 1,      // nothing has the name, or a link to it leads nowhere
    RegularFile = 2,
    Pipe = 3,         // a FIFO
    Folder = 4,
    Socket = 5,
    NotATerminal = 6, // a device that takes no terminal settings (/dev/zero, a disk)
    LinkLoop = 7,
    SystemError = 8,  // the system refused the open or the line settings: its error number tells why
};
