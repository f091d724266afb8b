/*
 * Gives the tests one object whose members are the transport library's entry points. The
 * constructor loads the library and fills each member by its exported name. The destructor unloads
 * it, so no member may be called once the object is gone.
 */
#pragma once

#include "cameracontrol/TransportFunctions.h"

#include <dlfcn.h>
#include <string>

// The transport library as the camera control loads it: by its file in the build, with its
// functions looked up by name.
struct PortlinkLibrary {
    // RTLD_NOW resolves all of the library's symbols while loading. RTLD_LOCAL keeps them from
    // serving lookups for other libraries loaded later.
    PortlinkLibrary() : library(::dlopen((std::string(PYRELLE_BUILD_DIR) + "/bin/Portlink.so").c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        newHandle = function<Transport::NewFn>("New");
        deleteHandle = function<Transport::DeleteFn>("Delete");
        open = function<Transport::OpenFn>("Open");
        openRefusal = function<Transport::OpenRefusalFn>("OpenRefusal");
        isOpen = function<Transport::IsOpenFn>("IsOpen");
        write = function<Transport::WriteFn>("Write");
        read = function<Transport::ReadFn>("Read");
        readLine = function<Transport::ReadforDelimiterFn>("ReadforDelimiter");
        saveLog = function<Transport::SaveLogWindowFn>("SaveLogWindow");
    }
    ~PortlinkLibrary() { ::dlclose(library); }
    // Copying is deleted so that only one object ever calls dlclose on the handle.
    PortlinkLibrary(const PortlinkLibrary&) = delete;
    PortlinkLibrary& operator=(const PortlinkLibrary&) = delete;

    template <class Fn>
    Fn function(const char* name) const
    {
        // dlsym gives a null pointer for a name it cannot find.
        return reinterpret_cast<Fn>(::dlsym(library, name));
    }

    void* library;
    Transport::NewFn newHandle;
    Transport::DeleteFn deleteHandle;
    Transport::OpenFn open;
    Transport::OpenRefusalFn openRefusal;
    Transport::IsOpenFn isOpen;
    Transport::WriteFn write;
    Transport::ReadFn read;
    Transport::ReadforDelimiterFn readLine;
    Transport::SaveLogWindowFn saveLog;
};
