// regcontrol [-u] LIBRARY
// Loads a control library and calls its registration entry: the control's ProgID and the
// library's full path go into the per-user settings store; with -u they are removed. Ends
// with status 0 only when it registered or unregistered the library (a store the system did
// not confirm on disk is said on standard error); with 1, and why on standard error, when it
// did not: the library could not be loaded, the store did not take the change, or -u found
// no registration to remove; with 2, and the usage, when the command line names no library.

#include "cameracontrol/ControlDispatch.h"
#include "common/LangStrings.h"
#include "common/PlatformMessage.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/LibraryFile.h"
#include "platform/NativePath.h"
#include "platform/SettingsStore.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

QByteArray local(const QString& text)
{
    return text.toLocal8Bit();
}

} // namespace

int main(int argc, char** argv)
{
    const bool unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
    // An option is no library: "regcontrol -u" alone would load a file named "-u".
    if ((argc != 2 && !unregister) || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: regcontrol [-u] LIBRARY\n");
        return 2;
    }
    const char* library = argv[argc - 1];
    // A command-line tool: the platform's reasons in English.
    ProgramLanguage::Use(viewerStringTable());
    // The loader would wait for ever on a pipe and map whatever a device hands it.
    if (const QString refused = LibraryFile::refusal(NativePath::decode(library), SuiteFiles::ControlLibrary);
        !refused.isEmpty()) {
        std::fprintf(stderr, "regcontrol: cannot load %s: %s\n", library, local(refused).constData());
        return 1;
    }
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
    const auto reasonOf = reinterpret_cast<PyrelleRegistrationErrorFn>(
        ::dlsym(handle, ControlDispatch::RegistrationErrorSymbol));
    const QByteArray reason = reasonOf && reasonOf() ? QByteArray(reasonOf()) : QByteArray();
    ::dlclose(handle);
    if (unregister && result == ControlDispatch::NothingToUnregister) {
        std::fprintf(stderr, "regcontrol: %s\n",
                     local(PlatformText(PlatformMessage::ControlNotRegistered, {NativePath::decode(library)})).constData());
        return 1;
    }
    if (result != 0) {
        const QByteArray store = local(SettingsStore::filePath());
        if (reason.isEmpty())
            std::fprintf(stderr, "regcontrol: %s failed (%d)\n", symbol, result);
        else
            std::fprintf(stderr, "regcontrol: cannot %s %s %s %s: %s\n", unregister ? "unregister" : "register",
                         library, unregister ? "from" : "in", store.constData(), local(QString::fromUtf8(reason)).constData());
        return 1;
    }
    std::printf("%s %s\n", unregister ? "unregistered" : "registered", library);
    // The store holds the change, but may not survive a power cut.
    if (!reason.isEmpty())
        std::fprintf(stderr, "regcontrol: the system could not confirm that %s is safe on disk: %s\n",
                     local(SettingsStore::filePath()).constData(), local(QString::fromUtf8(reason)).constData());
    return 0;
}
