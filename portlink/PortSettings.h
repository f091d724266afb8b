#pragma once

#include "common/SuiteFiles.h"

#include <string>

// Where the camera is and how long to wait for it. The device comes from the
// PORTLINK_DEVICE variable, else from portlink.conf in the user's Pyrelle config folder,
// else it is /dev/ttyACM0. The time-out (milliseconds of silence before a read fails) comes
// from PORTLINK_TIMEOUT_MS, else from portlink.conf, else it is 3000.
//
// portlink.conf holds "key = value" lines: "device" and "timeout_ms"; a line without "="
// names the device; "#" starts a comment. A portlink.conf that is no regular file, or longer
// than such a file can be, is not read (the host programs tell the user so): the defaults
// and the variables hold.
struct PortSettings {
    std::string device = SuiteFiles::CameraDevice.name;
    int timeoutMs = 3000;
    // Why portlink.conf was not read; empty when it was, or when there is none.
    std::string refusal;

    static PortSettings load();
    // The programs' config folder: $XDG_CONFIG_HOME/pyrelle/, else .config/pyrelle/ in the
    // home folder; empty when there is neither.
    static std::string configFolder();
    // The home folder as the programs take it: HOME while it names a folder, else the one
    // the user database gives; never "/", and empty when neither names a folder.
    static std::string homeFolder();
};
