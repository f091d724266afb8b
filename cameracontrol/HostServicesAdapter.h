#pragma once

#include "cameracontrol/CameraHost.h"
#include "cameracontrol/ControlDispatch.h"

#include <QString>

// The host's services as the camera link sees them; missing functions do nothing.
class HostServicesAdapter final : public CameraHost {
public:
    explicit HostServicesAdapter(const PyrelleHostServices* services);

    void showMessage(const char* title, const char* text) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void entryLeftOut(std::string_view folder, std::string_view name, std::string_view why) override;
    void localWriteFailed(std::string_view path, std::string_view why) override;
    void localWriteNotConfirmed(std::string_view path, std::string_view why) override;
    void deviceNotOpened(std::string_view device, std::string_view why) override;
    void whileWaiting() override;
    // The host's wording of a platform message (see PyrelleHostServices); empty when the host
    // offers none.
    QString platformWording(int message) const;

private:
    PyrelleHostServices m_services{};
};
