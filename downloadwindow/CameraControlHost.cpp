#include "downloadwindow/CameraControlHost.h"

#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/host/DispatchHost.h"

using namespace ControlDispatch;

CameraControlHost::CameraControlHost() = default;
CameraControlHost::~CameraControlHost() = default;

DispatchHost *CameraControlHost::host()
{
    if (!m_tried) {
        m_tried = true;
        m_host = DispatchHost::create(QString::fromLatin1(ControlIdentity::ProgId), &m_creationError);
        if (m_host) {
            m_host->setLeftOutHandler([this](const QString &, const QString &, const QString &) { ++m_leftOut; });
            m_host->setWriteFailureHandler([this](const QString &, const QString &why) { m_writeFailureReason = why; });
            m_host->setWriteNotConfirmedHandler([this](const QString &, const QString &why) { m_notConfirmedReason = why; });
            m_host->setDeviceNotOpenedHandler([this](const QString &device, const QString &why) {
                m_unopenedDevice = device;
                m_deviceRefusalReason = why;
            });
        }
    }
    return m_host.get();
}

bool CameraControlHost::Init()
{
    m_unopenedDevice.clear();
    m_deviceRefusalReason.clear();
    // A yes/no result counts as yes when it is not 0.
    return host() && host()->invoke(ControlDispatch::Init).toInt() != 0;
}

void CameraControlHost::UnInit()
{
    if (m_host)
        m_host->invoke(ControlDispatch::UnInit);
}

bool CameraControlHost::GetCF()
{
    m_leftOut = 0;
    return host() && host()->invoke(ControlDispatch::GetCF).toInt() != 0;
}

int CameraControlHost::HowManyFolders()
{
    return host() ? host()->invoke(ControlDispatch::HowManyFolders).toInt() : -1;
}

int CameraControlHost::HowManyFiles(int folder)
{
    return host() ? host()->invoke(ControlDispatch::HowManyFiles, {folder}).toInt() : -1;
}

QString CameraControlHost::GetFolderName(int folder)
{
    return host() ? host()->invoke(ControlDispatch::GetFolderName, {folder}).toString() : QString();
}

QString CameraControlHost::GetFileName(int folder, int file)
{
    return host() ? host()->invoke(ControlDispatch::GetFileName, {folder, file}).toString() : QString();
}

bool CameraControlHost::DownloadFile(int folder, int file, const QString &localPath)
{
    m_writeFailureReason.clear();
    m_notConfirmedReason.clear();
    return host() && host()->invoke(ControlDispatch::DownloadFile, {folder, file, localPath}).toInt() != 0;
}
