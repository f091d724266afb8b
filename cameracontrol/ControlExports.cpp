// The entry points of the control's shared library: the factory by ProgID, the call by
// dispatch ID, and self-registration into the settings store.

#include "cameracontrol/CVelnorCameraT5918DownloadControlCtrl.h"
#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlDispatcher.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/ControlRegistry.h"
#include "cameracontrol/HostServicesAdapter.h"
#include "common/LangStrings.h"
#include "common/PlatformMessage.h"
#include "common/strings/ProgramStringTables.h"

#include <QString>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <new>

#define CONTROL_EXPORT extern "C" __attribute__((visibility("default")))

struct PyrelleControl {
    explicit PyrelleControl(const PyrelleHostServices* services) : host(services), control(&host) {}
    HostServicesAdapter host;
    CVelnorCameraT5918DownloadControlCtrl control;
    bool calling = false; // a call is under way: the host hears of its waits in the middle of it
};

namespace {

QString ownLibraryPath()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ownLibraryPath), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code error;
    const auto canonical = std::filesystem::canonical(info.dli_fname, error);
    return QString::fromStdString(error ? std::string(info.dli_fname) : canonical.string());
}

// Without a host that words them, the platform's messages the control shows or passes on take
// their English from the programs' string tables.
[[maybe_unused]] const bool reasonsWorded = (ProgramLanguage::Use(viewerStringTable()), true);

// The host of the newest control words the platform's messages, in its program's language.
const HostServicesAdapter* wordingHost = nullptr;
PlatformWording ownWording = nullptr;

QString wordedByHost(PlatformMessage message)
{
    if (wordingHost) {
        if (QString worded = wordingHost->platformWording(int(message)); !worded.isEmpty())
            return worded;
    }
    return ownWording ? ownWording(message) : QString();
}

void wordThroughHost(const HostServicesAdapter& host)
{
    if (!ownWording)
        ownWording = SetPlatformWording(&wordedByHost);
    wordingHost = &host;
}

QByteArray& registrationError()
{
    static QByteArray text;
    return text;
}

} // namespace

CONTROL_EXPORT PyrelleControl* PyrelleCreateControl(const char* progId, const PyrelleHostServices* host)
{
    if (!progId || std::strcmp(progId, ControlIdentity::ProgId) != 0)
        return nullptr;
    try {
        auto* control = new PyrelleControl(host);
        wordThroughHost(control->host);
        return control;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CONTROL_EXPORT void PyrelleReleaseControl(PyrelleControl* control)
{
    if (control && wordingHost == &control->host)
        wordingHost = nullptr;
    delete control;
}

CONTROL_EXPORT std::int32_t PyrelleInvoke(PyrelleControl* control, std::int32_t dispId,
                                          const PyrelleVariant* args, std::int32_t argCount,
                                          PyrelleVariant* result)
{
    if (!control)
        return ControlDispatch::InvokeNoControl;
    // The host lets its events through while the control waits on the camera; what those
    // events call must not start a second exchange in the middle of the first.
    if (control->calling)
        return ControlDispatch::InvokeBusy;
    struct Calling {
        bool& flag;
        explicit Calling(bool& calling) : flag(calling) { flag = true; }
        ~Calling() { flag = false; }
    } calling(control->calling);
    return ControlDispatcher::Invoke(control->control, dispId, args, argCount, result);
}

CONTROL_EXPORT void PyrelleClearVariant(PyrelleVariant* variant)
{
    if (!variant)
        return;
    std::free(variant->text);
    *variant = PyrelleVariant{PyrelleEmpty, 0, nullptr, nullptr, 0};
}

CONTROL_EXPORT std::int32_t DllRegisterServer()
{
    const QString path = ownLibraryPath();
    QString error = QStringLiteral("the library cannot find its own path");
    QString notConfirmed;
    const bool registered = !path.isEmpty()
        && ControlRegistry::Register(QLatin1String(ControlIdentity::ProgId), QLatin1String(ControlIdentity::ClassId),
                                     QLatin1String(ControlIdentity::TypeName), path, &error, &notConfirmed);
    registrationError() = (registered ? notConfirmed : error).toUtf8();
    return registered ? 0 : 1;
}

CONTROL_EXPORT std::int32_t DllUnregisterServer()
{
    QString error;
    QString notConfirmed;
    bool wasRegistered = false;
    const bool removed =
        ControlRegistry::Unregister(QLatin1String(ControlIdentity::ProgId), &error, &notConfirmed, &wasRegistered);
    registrationError() = (removed ? notConfirmed : error).toUtf8();
    if (removed && !wasRegistered)
        return ControlDispatch::NothingToUnregister;
    return removed ? 0 : 1;
}

CONTROL_EXPORT const char* PyrelleRegistrationError()
{
    return registrationError().constData();
}
