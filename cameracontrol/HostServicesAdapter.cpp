/*
 * Wraps the host's table of callbacks so the camera code can call CameraHost methods without
 * checking for null. Each method forwards to the host's function with the stored context, or does
 * nothing when that function is null. The table is copied once, in the constructor, so later
 * changes to the host's record are not seen.
 */
#include "cameracontrol/HostServicesAdapter.h"

#include <algorithm>
#include <cstring>
#include <string>

HostServicesAdapter::HostServicesAdapter(const PyrelleHostServices* services)
{
    if (!services || services->size <= 0)
        return;
    // A host built against a shorter record hands in fewer functions.
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(services->size), sizeof m_services);
    std::memcpy(&m_services, services, length);
}

void HostServicesAdapter::showMessage(const char* title, const char* text)
{
    if (m_services.showMessage)
        m_services.showMessage(m_services.context, title, text);
}

void HostServicesAdapter::beginWaitCursor()
{
    if (m_services.beginWaitCursor)
        m_services.beginWaitCursor(m_services.context);
}

void HostServicesAdapter::endWaitCursor()
{
    if (m_services.endWaitCursor)
        m_services.endWaitCursor(m_services.context);
}

void HostServicesAdapter::entryLeftOut(std::string_view folder, std::string_view name, std::string_view why)
{
    if (m_services.entryLeftOut)
        m_services.entryLeftOut(m_services.context, std::string(folder).c_str(), std::string(name).c_str(),
                                std::string(why).c_str());
}

void HostServicesAdapter::localWriteFailed(std::string_view path, std::string_view why)
{
    if (m_services.localWriteFailed)
        m_services.localWriteFailed(m_services.context, std::string(path).c_str(), std::string(why).c_str());
}

void HostServicesAdapter::localWriteNotConfirmed(std::string_view path, std::string_view why)
{
    if (m_services.localWriteNotConfirmed)
        m_services.localWriteNotConfirmed(m_services.context, std::string(path).c_str(), std::string(why).c_str());
}

void HostServicesAdapter::deviceNotOpened(std::string_view device, std::string_view why)
{
    if (m_services.deviceNotOpened)
        m_services.deviceNotOpened(m_services.context, std::string(device).c_str(), std::string(why).c_str());
}

void HostServicesAdapter::whileWaiting()
{
    if (m_services.whileWaiting)
        m_services.whileWaiting(m_services.context);
}

QString HostServicesAdapter::platformWording(int message) const
{
    const char* worded = m_services.platformWording ? m_services.platformWording(m_services.context, message) : nullptr;
    // The host's text is valid only until its next call, so it is copied into a QString at once; a
    // null answer gives an empty string.
    return worded ? QString::fromUtf8(worded) : QString();
}
