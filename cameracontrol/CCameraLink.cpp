// Construction, reset, the binding of the transport library and the connection.

#include "cameracontrol/CCameraLink.h"

#include "cameracontrol/CameraDeviceReason.h"
#include "cameracontrol/CameraResult.h"
#include "common/PlatformMessage.h"
#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/FileFacts.h"
#include "platform/LibraryFile.h"
#include "platform/NativePath.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr const char* defaultLibraryName = SuiteFiles::TransportLibrary.name;

// The host program's folder, as every file beside the program is found.
std::string programFolder()
{
    return NativePath::encode(AppFolders::programDir()).toStdString();
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder of the shared object that holds this code (the control's library).
std::string ownLibraryFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ownLibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code error;
    const auto canonical = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::string() : folderOf(canonical.string());
}

template <class Fn>
Fn lookUp(void* library, const char* name)
{
    return reinterpret_cast<Fn>(::dlsym(library, name));
}

} // namespace

CCameraLink::CCameraLink(CameraHost* host)
    : m_host(host ? host : &m_silentHost)
{
    std::strncpy(m_libraryName, defaultLibraryName, sizeof m_libraryName - 1);
    m_command.reset(new char[BufferSize]());
    m_reply.reset(new char[BufferSize]());
}

CCameraLink::~CCameraLink()
{
    ClearListing();
    Disconnect();
}

std::int32_t CCameraLink::ResetState()
{
    if (!m_command || !m_reply)
        return CameraResult::NoMemory;
    m_handle = 0;
    m_isConnected = 0;
    m_cameraFlags = 0;
    m_statusItem1 = 0;
    m_level = m_rangeLow = m_rangeHigh = 0.0;
    m_sensIndex = -1;
    m_sensValue = m_statusItem4 = 0.0;
    m_fcusValue = m_imgmValue = 0;
    m_statusItem7 = m_statusItem8 = m_statusItem9 = m_statusItem10 = 0;
    m_rmpaRows = 0;
    std::memset(m_rmpaTable, 0, sizeof m_rmpaTable);
    m_commandLength = 0;
    m_lastStatus = 0;
    std::memset(m_statusLine, 0, sizeof m_statusLine);
    m_fieldCount = 0;
    std::memset(m_fieldOffsets, 0, sizeof m_fieldOffsets);
    ClearOpenFile();
    ClearListing();
    m_currentDir[0] = '\0';
    m_imagePending = m_imageReceived = m_imageTotal = 0;
    m_busy = 0;
    m_outOfStep = false;
    m_stepReportAsked = false;
    m_unitFlag = 0;
    return 0;
}

std::vector<std::string> CCameraLink::LibraryFolders()
{
    std::vector<std::string> folders;
    if (const std::string program = programFolder(); !program.empty())
        folders.push_back(program);
    if (const std::string own = ownLibraryFolder(); !own.empty() && own != folders.front())
        folders.push_back(own);
    return folders;
}

// The library is taken from the program's own folder first, then from the folder of the
// control's library, and only then from the system's search path.
bool CCameraLink::LoadLibrary()
{
    const std::string name = m_libraryName;
    m_libraryRefusal.clear();
    if (name.empty())
        return false;
    if (name.find('/') != std::string::npos)
        return LoadLibraryFile(name);
    for (const auto& folder : LibraryFolders()) {
        const std::string path = folder + name;
        if (FileFacts::isTaken(NativePath::decode(QByteArray::fromStdString(path))) && LoadLibraryFile(path))
            return true;
    }
    if (!m_libraryRefusal.empty())
        return false;
    m_library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    return m_library != nullptr;
}

// Only a regular file is handed to the loader: it would wait for ever on a pipe's writer.
bool CCameraLink::LoadLibraryFile(const std::string& path)
{
    const QString refused =
        LibraryFile::refusal(NativePath::decode(QByteArray::fromStdString(path)), SuiteFiles::TransportLibrary);
    if (!refused.isEmpty()) {
        m_libraryRefusal = path + ": " + refused.toStdString();
        return false;
    }
    m_library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return m_library != nullptr;
}

// Portlink.log (after the library's name) in the host program's folder.
void CCameraLink::ComputeLogPath()
{
    std::string fileName = m_libraryName;
    if (const auto dot = fileName.rfind('.'); dot != std::string::npos)
        fileName = fileName.substr(0, dot) + ".log";
    m_logPath = programFolder() + fileName;
}

int CCameraLink::Connect()
{
    if (!m_command || !m_reply)
        return 0;
    m_libraryMissing = false;
    m_unopenedDevice.clear();
    m_deviceRefusalReason.clear();
    ComputeLogPath();
    if (m_library)
        ReleaseLibrary(); // never hold the library twice
    m_handle = 0;
    if (!LoadLibrary()) {
        m_libraryMissing = true;
        // A library that is there but refused is ours to word, in the host program's language.
        const std::string text = m_libraryRefusal.empty()
            ? std::string("Cannot find file to load the library [") + m_libraryName + "]"
            : PlatformText(PlatformMessage::TransportLibraryNotLoaded,
                           {NativePath::decode(QByteArray::fromStdString(m_libraryRefusal))})
                  .toStdString();
        m_host->showMessage("", text.c_str());
        return 0;
    }
    m_pfnOpen = lookUp<Transport::OpenFn>(m_library, "Open");
    if (!m_pfnOpen) {
        ::dlclose(m_library);
        m_library = nullptr;
        return 0;
    }
    m_pfnNew = lookUp<Transport::NewFn>(m_library, "New");
    m_pfnDelete = lookUp<Transport::DeleteFn>(m_library, "Delete");
    m_pfnIsOpen = lookUp<Transport::IsOpenFn>(m_library, "IsOpen");
    m_pfnClose = lookUp<Transport::CloseFn>(m_library, "Close");
    m_pfnRead = lookUp<Transport::ReadFn>(m_library, "Read");
    m_pfnReadforDelimiter = lookUp<Transport::ReadforDelimiterFn>(m_library, "ReadforDelimiter");
    m_pfnWrite = lookUp<Transport::WriteFn>(m_library, "Write");
    m_pfnGetBuffer = lookUp<Transport::GetBufferFn>(m_library, "GetBuffer");
    m_pfnDrain = lookUp<Transport::DrainFn>(m_library, "Drain");
    // The log tells what the library did (a settings file it refused, the device it tried)
    // also when the connection fails: it is saved at every Disconnect from here on.
    m_pfnSaveLogWindow = lookUp<Transport::SaveLogWindowFn>(m_library, "SaveLogWindow");
    // The device is opened afresh, with nothing on the line.
    m_outOfStep = false;
    m_stepReportAsked = false;

    if (!m_pfnNew || m_pfnNew(&m_handle) == 0) {
        ReleaseLibrary();
        return 0;
    }
    // The host's windows keep answering while the camera takes its time.
    if (const auto setWaitHook = lookUp<Transport::SetWaitHookFn>(m_library, "SetWaitHook"))
        setWaitHook(m_handle, &CCameraLink::WhileWaiting, this);
    if (OpenDevice() < 0) {
        NoteDeviceRefusal();
        if (m_pfnSaveLogWindow)
            m_pfnSaveLogWindow(m_logPath.c_str());
        ReleaseLibrary();
        return 0;
    }

    // The greeting the camera expects: lock its keys, set the events, read the live state
    // and the parameter table.
    std::int32_t step = LockKeys(0);
    if (!CameraResult::failed(step))
        step = Unsupported(); // two setting operations this link does not provide
    if (!CameraResult::failed(step)) {
        CameraEvents events{};
        events.values[4] = 1;
        step = SetEvents(events);
    }
    if (!CameraResult::failed(step))
        step = ReadLiveState(nullptr);
    if (!CameraResult::failed(step))
        step = Unsupported(); // a query this link does not provide
    if (!CameraResult::failed(step))
        step = ReadParameterRows(1);
    if (CameraResult::failed(step)) {
        CloseDevice();
        return 0;
    }
    m_pfnShowLogWindow = lookUp<Transport::ShowLogWindowFn>(m_library, "ShowLogWindow");
    m_isConnected = 1;
    return 1;
}

void CCameraLink::WhileWaiting(void* link)
{
    static_cast<CCameraLink*>(link)->m_host->whileWaiting();
}

void CCameraLink::NoteDeviceRefusal()
{
    const auto openRefusal = lookUp<Transport::OpenRefusalFn>(m_library, "OpenRefusal");
    if (!openRefusal)
        return;
    char device[4096] = {};
    int systemError = 0;
    const int refusal = openRefusal(m_handle, device, sizeof device, &systemError);
    const QString why = CameraDeviceReason::worded(refusal, systemError);
    if (why.isEmpty() || device[0] == '\0')
        return;
    m_unopenedDevice = device;
    m_deviceRefusalReason = why.toStdString();
}

int CCameraLink::ConnectLibrary(const char* name)
{
    std::memset(m_libraryName, 0, sizeof m_libraryName);
    if (name)
        std::strncpy(m_libraryName, name, sizeof m_libraryName - 1);
    return Connect();
}

void CCameraLink::Disconnect()
{
    if (m_pfnSaveLogWindow)
        m_pfnSaveLogWindow(m_logPath.c_str());
    LockKeys(1);
    CloseDevice();
    ReleaseLibrary();
    m_isConnected = 0;
    m_records.clear();
    m_recordCount = 0;
}

void CCameraLink::ReleaseLibrary()
{
    if (m_handle != 0) {
        if (m_pfnDelete)
            m_pfnDelete(&m_handle);
        m_handle = 0;
    }
    if (m_library)
        ::dlclose(m_library);
    m_library = nullptr;
    m_pfnNew = nullptr;
    m_pfnDelete = nullptr;
    m_pfnOpen = nullptr;
    m_pfnIsOpen = nullptr;
    m_pfnClose = nullptr;
    m_pfnRead = nullptr;
    m_pfnReadforDelimiter = nullptr;
    m_pfnWrite = nullptr;
    m_pfnGetBuffer = nullptr;
    m_pfnDrain = nullptr;
    m_pfnShowLogWindow = nullptr;
    m_pfnSaveLogWindow = nullptr;
}

int CCameraLink::OpenDevice()
{
    return m_pfnOpen ? m_pfnOpen(m_handle) : -1;
}

int CCameraLink::QueryOpen()
{
    return m_pfnIsOpen ? m_pfnIsOpen(m_handle) : 0;
}

int CCameraLink::CloseDevice()
{
    return m_pfnClose ? m_pfnClose(m_handle) : 0;
}

int CCameraLink::IsDeviceOpen()
{
    return QueryOpen();
}

int CCameraLink::ShowLog()
{
    const int open = QueryOpen();
    if (open != 1)
        return open;
    return m_pfnShowLogWindow ? m_pfnShowLogWindow() : 0;
}
