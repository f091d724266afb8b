#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class DispatchHost;

// The camera link control as the download window hosts it: created by its ProgID through the
// dispatch host on the first call and called only by dispatch ID. When the control cannot be
// created every call fails as a camera that does not answer would. While a call waits on the
// camera, the program's events go through, as between the files of a run: the window keeps
// answering, and must not call the control again meanwhile (Calling tells; such a call fails).
class CameraControlHost
{
public:
    CameraControlHost();
    ~CameraControlHost();
    CameraControlHost(const CameraControlHost &) = delete;
    CameraControlHost &operator=(const CameraControlHost &) = delete;

    bool Init();
    void UnInit();
    bool GetCF();
    int HowManyFolders();
    int HowManyFiles(int folder);
    QString GetFolderName(int folder);
    QString GetFileName(int folder, int file);
    bool DownloadFile(int folder, int file, const QString &localPath);
    // The system's reason why the last DownloadFile could not write its local file; empty when
    // it did or failed for another reason.
    QString WriteFailureReason() const { return m_writeFailureReason; }
    // What the disk refused in the last DownloadFile: the local file was not made or not put
    // in place under its name, or bytes of it were not taken (a full or failing disk).
    enum class LocalFailure { None, NotMade, BytesRefused };
    LocalFailure LastLocalFailure() const { return m_localFailure; }
    // The system's reason why the file of the last DownloadFile, which is in place, was not
    // confirmed on disk; empty when it was, or when the download failed.
    QString NotConfirmedReason() const { return m_notConfirmedReason; }

    // The camera's device that the last Init could not open, and why in the program's language;
    // both empty when it opened or Init failed for another reason.
    QString UnopenedDevice() const { return m_unopenedDevice; }
    QString DeviceRefusalReason() const { return m_deviceRefusalReason; }

    // Card entries (files or folders) that the last GetCF left out of the listing: they cannot
    // be downloaded.
    int LeftOutCount() const { return m_leftOut; }

    // Why the control could not be created (not registered, its library refused or no
    // control library), in the program's language; empty while it could.
    QString CreationError() const { return m_creationError; }

    // Whether a call of the control is under way (it waits on the camera).
    bool Calling() const { return m_calling; }

private:
    DispatchHost *host();
    // Calls the control; an invalid answer when there is none or a call is under way.
    QVariant call(int dispId, const QVariantList &args = {});

    std::unique_ptr<DispatchHost> m_host;
    QString m_creationError;
    bool m_tried = false;
    bool m_calling = false;
    LocalFailure m_localFailure = LocalFailure::None;
    int m_leftOut = 0;
    QString m_writeFailureReason;
    QString m_notConfirmedReason;
    QString m_unopenedDevice;
    QString m_deviceRefusalReason;
};
