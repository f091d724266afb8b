// regcontrol [-u] LIBRARY
// Loads a control library and calls its registration entry: the control's ProgID and the
// library's full path go into the per-user settings store; with -u they are removed.

#include "cameracontrol/ControlDispatch.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

int main(int argc, char** argv)
{
    const bool unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
    if (argc != 2 && !unregister) {
        std::fprintf(stderr, "usage: regcontrol [-u] LIBRARY\n");
        return 2;
    }
    const char* library = argv[argc - 1];
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "regcontrol: cannot load %s: %s\n", library, ::dlerror());
        return 1;
    }
    const char* symbol = unregister ? ControlDispatch::UnregisterSymbol : ControlDispatch::RegisterSymbol;
    const auto entry = reinterpret_cast<PyrelleRegisterFn>(::dlsym(handle, symbol));
    if (!entry) {
        std::fprintf(stderr, "regcontrol: %s has no %s\n", library, symbol);
        ::dlclose(handle);
        return 1;
    }
    const int result = entry();
    ::dlclose(handle);
    if (result != 0) {
        std::fprintf(stderr, "regcontrol: %s failed (%d)\n", symbol, result);
        return 1;
    }
    std::printf("%s %s\n", unregister ? "unregistered" : "registered", library);
    return 0;
}
