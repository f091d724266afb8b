// The entry points of the control's shared library: the factory by ProgID, the call by
// dispatch ID, and self-registration into the settings store.

#include "cameracontrol/CVelnorCameraT5918DownloadControlCtrl.h"
#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlDispatcher.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/ControlRegistry.h"
#include "cameracontrol/HostServicesAdapter.h"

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

} // namespace

CONTROL_EXPORT PyrelleControl* PyrelleCreateControl(const char* progId, const PyrelleHostServices* host)
{
    if (!progId || std::strcmp(progId, ControlIdentity::ProgId) != 0)
        return nullptr;
    try {
        return new PyrelleControl(host);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CONTROL_EXPORT void PyrelleReleaseControl(PyrelleControl* control)
{
    delete control;
}

CONTROL_EXPORT std::int32_t PyrelleInvoke(PyrelleControl* control, std::int32_t dispId,
                                          const PyrelleVariant* args, std::int32_t argCount,
                                          PyrelleVariant* result)
{
    if (!control)
        return ControlDispatch::InvokeNoControl;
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
    if (path.isEmpty())
        return 1;
    ControlRegistry::Register(QLatin1String(ControlIdentity::ProgId), QLatin1String(ControlIdentity::ClassId),
                              QLatin1String(ControlIdentity::TypeName), path);
    return 0;
}

CONTROL_EXPORT std::int32_t DllUnregisterServer()
{
    ControlRegistry::Unregister(QLatin1String(ControlIdentity::ProgId));
    return 0;
}
