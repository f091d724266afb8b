/*
 * Loads a control library with dlopen, resolves its dispatch entries and hands the control a table
 * of host callbacks whose context is the host itself, so each static callback casts it back and
 * forwards to the handler the program set, else to a default or nothing. invoke turns QVariant
 * arguments into PyrelleVariant slots, calls the control and turns its result back. The host owns
 * the control and the library; the destructor releases the control before closing the library.
 */
#include "cameracontrol/host/DispatchHost.h"

#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/ControlRegistry.h"
#include "common/PlatformMessage.h"
#include "platform/AppFolders.h"
#include "platform/Dialogs.h"
#include "platform/FileFacts.h"
#include "platform/LibraryFile.h"
#include "platform/NativePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QtDebug>

#include <dlfcn.h>
#include <vector>

namespace {

// A console QCoreApplication has no cursor, so the cursor callbacks do nothing there.
bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QString DispatchHost::libraryFor(const QString& progId)
{
    const QString registered = ControlRegistry::LibraryPath(progId);
    // A registered path wins for any ProgID; only this program's own control falls back to the
    // library beside the program.
    if (!registered.isEmpty() || progId != QLatin1String(ControlIdentity::ProgId))
        return registered;
    const QString beside = AppFolders::programDir() + QLatin1String(ControlIdentity::LibraryFileName);
    return FileFacts::isTaken(beside) ? beside : QString();
}

std::unique_ptr<DispatchHost> DispatchHost::create(const QString& progId, QString* error)
{
    const QString path = libraryFor(progId);
    if (path.isEmpty()) {
        if (error)
            *error = PlatformText(PlatformMessage::ControlNotRegistered, {progId});
        return nullptr;
    }
    return createFromLibrary(path, progId, error);
}

std::unique_ptr<DispatchHost> DispatchHost::createFromLibrary(const QString& libraryPath, const QString& progId,
                                                              QString* error)
{
    // Each failure returns null with the reason in *error when given; the partly built host is
    // destroyed, closing any library it opened.
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::unique_ptr<DispatchHost>();
    };
    // Vetted before dlopen, which would already map the file and run its initialisers.
    if (const QString refused = LibraryFile::refusal(libraryPath, SuiteFiles::ControlLibrary); !refused.isEmpty())
        return fail(PlatformText(PlatformMessage::ControlLibraryNotLoaded, {libraryPath, refused}));
    std::unique_ptr<DispatchHost> host(new DispatchHost);
    host->m_libraryPath = libraryPath;
    // RTLD_NOW resolves every symbol now, so missing dependencies fail here rather than mid-call;
    // RTLD_LOCAL keeps its symbols from later libraries.
    host->m_library = ::dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!host->m_library)
        return fail(PlatformText(PlatformMessage::ControlLibraryNotLoaded, {libraryPath, QString::fromLocal8Bit(::dlerror())}));
    const auto create = reinterpret_cast<PyrelleCreateControlFn>(::dlsym(host->m_library, ControlDispatch::CreateSymbol));
    host->m_release = reinterpret_cast<PyrelleReleaseControlFn>(::dlsym(host->m_library, ControlDispatch::ReleaseSymbol));
    host->m_invoke = reinterpret_cast<PyrelleInvokeFn>(::dlsym(host->m_library, ControlDispatch::InvokeSymbol));
    host->m_clear = reinterpret_cast<PyrelleClearVariantFn>(::dlsym(host->m_library, ControlDispatch::ClearVariantSymbol));
    // All four entries are needed; lacking any one, the file is not taken as a control library.
    if (!create || !host->m_release || !host->m_invoke || !host->m_clear)
        return fail(PlatformText(PlatformMessage::NotAControlLibrary, {libraryPath}));

    host->m_services.size = sizeof(PyrelleHostServices);
    // The callbacks receive this address, which stays valid because the host releases the control
    // before it goes.
    host->m_services.context = host.get();
    host->m_services.showMessage = &DispatchHost::showMessage;
    host->m_services.beginWaitCursor = &DispatchHost::beginWaitCursor;
    host->m_services.endWaitCursor = &DispatchHost::endWaitCursor;
    host->m_services.entryLeftOut = &DispatchHost::entryLeftOut;
    host->m_services.localWriteFailed = &DispatchHost::localWriteFailed;
    host->m_services.localWriteNotConfirmed = &DispatchHost::localWriteNotConfirmed;
    host->m_services.platformWording = &DispatchHost::platformWording;
    host->m_services.deviceNotOpened = &DispatchHost::deviceNotOpened;
    host->m_services.whileWaiting = &DispatchHost::whileWaiting;
    host->m_control = create(progId.toUtf8().constData(), &host->m_services);
    if (!host->m_control)
        return fail(PlatformText(PlatformMessage::ControlNotServed, {libraryPath, progId}));
    return host;
}

DispatchHost::~DispatchHost()
{
    // A control released while connected still says goodbye to the camera: that wait lets
    // nothing through, as what the handler reaches may be going away with this host.
    m_waitHandler = nullptr;
    // Released before dlclose, since the control's code lives in the library.
    if (m_control && m_release)
        m_release(m_control);
    if (m_library)
        ::dlclose(m_library);
}

QVariant DispatchHost::invoke(int dispId, const QVariantList& args)
{
    std::vector<PyrelleVariant> in(static_cast<std::size_t>(args.size()));
    // Holds each string argument's encoded bytes so the text pointers stay valid through m_invoke;
    // sized up front, it never reallocates.
    std::vector<QByteArray> texts(static_cast<std::size_t>(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QVariant& arg = args[i];
        PyrelleVariant& variant = in[static_cast<std::size_t>(i)];
        // An invalid QVariant stays PyrelleEmpty.
        variant = PyrelleVariant{PyrelleEmpty, 0, nullptr, nullptr, 0};
        // Only a QVariant holding exactly a DispatchBuffer goes as a buffer; types merely
        // convertible to one fall through.
        if (arg.canConvert<DispatchBuffer>() && arg.metaType() == QMetaType::fromType<DispatchBuffer>()) {
            const auto buffer = arg.value<DispatchBuffer>();
            variant.type = PyrelleBuffer;
            variant.data = buffer.data;
            variant.capacity = buffer.capacity;
        } else if (arg.typeId() == QMetaType::Bool) {
            variant.type = PyrelleBool;
            variant.value = arg.toBool() ? 1 : 0;
        } else if (arg.typeId() == QMetaType::QString) {
            // Paths keep the bytes the file system names them with.
            texts[static_cast<std::size_t>(i)] = NativePath::encode(arg.toString());
            variant.type = PyrelleString;
            variant.text = texts[static_cast<std::size_t>(i)].data();
        } else if (arg.isValid()) {
            bool ok = false;
            const qlonglong number = arg.toLongLong(&ok);
            if (!ok || number < INT32_MIN || number > INT32_MAX) {
                m_lastInvokeResult = ok ? ControlDispatch::InvokeOverflow : ControlDispatch::InvokeTypeMismatch;
                return {};
            }
            variant.type = PyrelleLong;
            variant.value = static_cast<std::int32_t>(number);
        }
    }
    PyrelleVariant out{PyrelleEmpty, 0, nullptr, nullptr, 0};
    m_lastInvokeResult = m_invoke(m_control, dispId, in.data(), static_cast<std::int32_t>(in.size()), &out);
    // The reason stays for lastInvokeResult; the caller gets an invalid QVariant.
    if (m_lastInvokeResult != ControlDispatch::InvokeOk)
        return {};
    QVariant result;
    // Other result types give an invalid QVariant, as does a method without a result.
    switch (out.type) {
    case PyrelleBool:
        result = out.value != 0;
        break;
    case PyrelleShort:
    case PyrelleLong:
        result = out.value;
        break;
    case PyrelleString:
        // A null text becomes a null QString, the null string of a failed call.
        result = out.text ? QString::fromUtf8(out.text) : QString();
        break;
    default:
        break;
    }
    // The contents of out belong to the control, so the library's clear function frees them once
    // result holds its own copy.
    m_clear(&out);
    return result;
}

void DispatchHost::showMessage(void* context, const char* title, const char* text)
{
    auto* host = static_cast<DispatchHost*>(context);
    const QString titleText = QString::fromUtf8(title ? title : "");
    const QString message = QString::fromUtf8(text ? text : "");
    // The program's handler comes first, then the current Dialogs, and the warning output last.
    if (host->m_messageHandler)
        host->m_messageHandler(titleText, message);
    else if (Dialogs::hasCurrent())
        Dialogs::current().messageBox(message, MsgBoxButtons::Ok, MsgBoxIcon::None, titleText);
    else
        qWarning().noquote() << message;
}

void DispatchHost::entryLeftOut(void* context, const char* folder, const char* name, const char* why)
{
    auto* host = static_cast<DispatchHost*>(context);
    // Without a handler nothing happens here.
    if (host->m_leftOutHandler)
        host->m_leftOutHandler(QString::fromUtf8(folder ? folder : ""), QString::fromUtf8(name ? name : ""),
                               QString::fromUtf8(why ? why : ""));
}

void DispatchHost::localWriteFailed(void* context, const char* path, const char* why)
{
    auto* host = static_cast<DispatchHost*>(context);
    // The path keeps the bytes the file system names it with.
    if (host->m_writeFailureHandler)
        host->m_writeFailureHandler(NativePath::decode(path ? path : ""),
                                    QString::fromUtf8(why ? why : ""));
}

void DispatchHost::localWriteNotConfirmed(void* context, const char* path, const char* why)
{
    auto* host = static_cast<DispatchHost*>(context);
    if (host->m_writeNotConfirmedHandler)
        host->m_writeNotConfirmedHandler(NativePath::decode(path ? path : ""), QString::fromUtf8(why ? why : ""));
}

void DispatchHost::deviceNotOpened(void* context, const char* device, const char* why)
{
    auto* host = static_cast<DispatchHost*>(context);
    // The device's path keeps the bytes the file system names it with.
    if (host->m_deviceNotOpenedHandler)
        host->m_deviceNotOpenedHandler(NativePath::decode(device ? device : ""), QString::fromUtf8(why ? why : ""));
}

void DispatchHost::whileWaiting(void* context)
{
    auto* host = static_cast<DispatchHost*>(context);
    // The destructor empties m_waitHandler first, so a wait during release reaches nothing.
    if (host->m_waitHandler)
        host->m_waitHandler();
}

const char* DispatchHost::platformWording(void* context, std::int32_t message)
{
    // A number from the control outside the message table gives null rather than an invalid
    // PlatformMessage.
    if (message < 0 || message >= PlatformMessageCount)
        return nullptr;
    auto* host = static_cast<DispatchHost*>(context);
    // Without arguments the wording keeps its markers for the control to fill.
    host->m_wording = PlatformText(PlatformMessage(message)).toUtf8();
    // Valid only until the next call overwrites m_wording or the host is destroyed.
    return host->m_wording.constData();
}

void DispatchHost::beginWaitCursor(void*)
{
    // Each begin pushes onto Qt's override-cursor stack and each end pops one, so the control must
    // pair them.
    if (hasGuiApplication())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void DispatchHost::endWaitCursor(void*)
{
    if (hasGuiApplication())
        QGuiApplication::restoreOverrideCursor();
}
