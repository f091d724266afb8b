/*
 * Wraps a camera control reached through DispatchHost: host() creates it on first use and wires
 * its event handlers to fields that the header's accessors report, and call() guards each dispatch
 * so that only one runs at a time. Each public method clears the fields its call may fill, makes
 * the call, and turns the raw QVariant into a bool, count or string, treating an invalid answer as
 * failure.
 */
#include "downloadwindow/CameraControlHost.h"

#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/host/DispatchHost.h"

#include <QCoreApplication>

using namespace ControlDispatch;

namespace {

// DownloadFile's codes for a local file that was not made (or not put in place) and for one
// whose bytes the disk did not all take.
constexpr int LocalFileNotMade = 8;
constexpr int LocalFileWrittenShort = 9;

// While the control waits on the camera, as between the files of a run.
void letEventsThrough()
{
    QCoreApplication::processEvents();
}

} // namespace

CameraControlHost::CameraControlHost() = default;
CameraControlHost::~CameraControlHost() = default;

DispatchHost *CameraControlHost::host()
{
    // Only the first attempt creates the host; after a failure m_host stays empty, m_creationError
    // keeps the reason, and later calls fail at once without trying again.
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
            m_host->setWaitHandler(letEventsThrough);
        }
    }
    return m_host.get();
}

QVariant CameraControlHost::call(int dispId, const QVariantList &args)
{
    // A call made from an event let through while another call waits gets an invalid answer, which
    // the yes/no methods read as 0, so as false.
    if (m_calling || !host())
        return {};
    m_calling = true;
    const QVariant answer = m_host->invoke(dispId, args);
    m_calling = false;
    return answer;
}

bool CameraControlHost::Init()
{
    m_unopenedDevice.clear();
    m_deviceRefusalReason.clear();
    // A yes/no result counts as yes when it is not 0.
    return call(ControlDispatch::Init).toInt() != 0;
}

void CameraControlHost::UnInit()
{
    if (!m_host)
        return;
    // The window is going: its events wait for the camera's goodbye.
    m_host->setWaitHandler({});
    call(ControlDispatch::UnInit);
    // Restored so that a later Init on the same object lets events through again.
    m_host->setWaitHandler(letEventsThrough);
}

bool CameraControlHost::GetCF()
{
    // The left-out handler only counts up, so the count starts from zero for each listing.
    m_leftOut = 0;
    return call(ControlDispatch::GetCF).toInt() != 0;
}

int CameraControlHost::HowManyFolders()
{
    const QVariant answer = call(ControlDispatch::HowManyFolders);
    // -1 tells an unanswered call apart from a card with no folders.
    return answer.isValid() ? answer.toInt() : -1;
}

int CameraControlHost::HowManyFiles(int folder)
{
    const QVariant answer = call(ControlDispatch::HowManyFiles, {folder});
    return answer.isValid() ? answer.toInt() : -1;
}

QString CameraControlHost::GetFolderName(int folder)
{
    return call(ControlDispatch::GetFolderName, {folder}).toString();
}

QString CameraControlHost::GetFileName(int folder, int file)
{
    return call(ControlDispatch::GetFileName, {folder, file}).toString();
}

bool CameraControlHost::DownloadFile(int folder, int file, const QString &localPath)
{
    m_writeFailureReason.clear();
    m_notConfirmedReason.clear();
    m_localFailure = LocalFailure::None;
    if (call(ControlDispatch::DownloadFile, {folder, file, localPath}).toInt() != 0)
        return true;
    // GetLastError is asked as a second call, after m_calling is back to false; codes other than 8
    // and 9 leave LastLocalFailure at None.
    switch (call(ControlDispatch::GetLastError).toInt()) {
    case LocalFileNotMade:
        m_localFailure = LocalFailure::NotMade;
        break;
    case LocalFileWrittenShort:
        m_localFailure = LocalFailure::BytesRefused;
        break;
    default:
        break;
    }
    return false;
}
