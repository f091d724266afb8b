#pragma once

#include "cameracontrol/ControlDispatch.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// Memory of the host handed to GetFile, with its size in bytes.
struct DispatchBuffer {
    void* data = nullptr;
    qint64 capacity = 0;
};
Q_DECLARE_METATYPE(DispatchBuffer)

// Holds one download control for a host window: finds the control's library through the
// registration of its ProgID, creates the control and calls it by dispatch ID.
//
// Arguments: bool, integers (passed as 32-bit; the control checks the 16-bit range of its
// short parameters), QString, and DispatchBuffer for GetFile. Results: bool for BOOL, int for
// short and long, QString for strings (a null QString for the null string of a failed call),
// an invalid QVariant for methods without a result and for a call that did not reach the
// method (see lastInvokeResult()).
class DispatchHost {
public:
    using MessageHandler = std::function<void(const QString& title, const QString& text)>;
    // A card entry left out of the card read: its folder and name (as the camera sent them,
    // decoded as UTF-8) and why.
    using LeftOutHandler = std::function<void(const QString& folder, const QString& name, const QString& why)>;
    // A downloaded file that could not be written: its local path and the system's reason.
    using WriteFailureHandler = std::function<void(const QString& path, const QString& why)>;
    // The camera's device that did not open at Init: its path and why, in the user's language.
    using DeviceNotOpenedHandler = std::function<void(const QString& device, const QString& why)>;

    // The control registered under `progId`; when the ProgID is not registered, the control's
    // library beside the program. Null with the reason in *error when neither serves it.
    static std::unique_ptr<DispatchHost> create(const QString& progId, QString* error = nullptr);
    // The library create takes for progId: the registered one, else the control's library
    // beside the program when anything has its name; empty when there is neither.
    static QString libraryFor(const QString& progId);
    // A library that is no regular file, or longer than a library can be, is refused before
    // the loader opens it (LibraryFile).
    static std::unique_ptr<DispatchHost> createFromLibrary(const QString& libraryPath, const QString& progId,
                                                           QString* error = nullptr);
    ~DispatchHost();
    DispatchHost(const DispatchHost&) = delete;
    DispatchHost& operator=(const DispatchHost&) = delete;

    QVariant invoke(int dispId, const QVariantList& args = {});
    // ControlDispatch::InvokeOk or the reason the last call did not reach the method.
    int lastInvokeResult() const { return m_lastInvokeResult; }
    QString libraryPath() const { return m_libraryPath; }

    // Where the control's messages go (the missing transport library, the about box). By
    // default they are message boxes of the current Dialogs (the warning output when the
    // program has installed none).
    void setMessageHandler(MessageHandler handler) { m_messageHandler = std::move(handler); }
    // Who hears of the entries a card read leaves out; nobody by default (the control logs them).
    void setLeftOutHandler(LeftOutHandler handler) { m_leftOutHandler = std::move(handler); }
    // Who hears why a downloaded file could not be written; nobody by default.
    void setWriteFailureHandler(WriteFailureHandler handler) { m_writeFailureHandler = std::move(handler); }
    // Who hears of a downloaded file that is in place but that the system did not confirm on
    // disk, and why; nobody by default.
    void setWriteNotConfirmedHandler(WriteFailureHandler handler) { m_writeNotConfirmedHandler = std::move(handler); }
    // Who hears which camera device did not open and why; nobody by default (the transport's
    // log keeps it).
    void setDeviceNotOpenedHandler(DeviceNotOpenedHandler handler) { m_deviceNotOpenedHandler = std::move(handler); }
    // What runs every few milliseconds while the control waits on the camera (the host's
    // event loop, so that its windows keep answering); nothing by default. A call of the
    // control from there is refused (ControlDispatch::InvokeBusy); the host must stay.
    void setWaitHandler(std::function<void()> handler) { m_waitHandler = std::move(handler); }

private:
    DispatchHost() = default;
    static void showMessage(void* context, const char* title, const char* text);
    static void beginWaitCursor(void* context);
    static void endWaitCursor(void* context);
    static void entryLeftOut(void* context, const char* folder, const char* name, const char* why);
    static void localWriteFailed(void* context, const char* path, const char* why);
    static void localWriteNotConfirmed(void* context, const char* path, const char* why);
    static const char* platformWording(void* context, std::int32_t message);
    static void deviceNotOpened(void* context, const char* device, const char* why);
    static void whileWaiting(void* context);

    void* m_library = nullptr;
    QString m_libraryPath;
    PyrelleControl* m_control = nullptr;
    PyrelleReleaseControlFn m_release = nullptr;
    PyrelleInvokeFn m_invoke = nullptr;
    PyrelleClearVariantFn m_clear = nullptr;
    PyrelleHostServices m_services{};
    MessageHandler m_messageHandler;
    LeftOutHandler m_leftOutHandler;
    WriteFailureHandler m_writeFailureHandler;
    WriteFailureHandler m_writeNotConfirmedHandler;
    DeviceNotOpenedHandler m_deviceNotOpenedHandler;
    std::function<void()> m_waitHandler;
    QByteArray m_wording; // the last wording handed to the control
    int m_lastInvokeResult = ControlDispatch::InvokeOk;
};
