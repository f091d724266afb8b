#include "cameracontrol/CVelnorCameraT5918DownloadControlCtrl.h"

#include "cameracontrol/CameraName.h"
#include "cameracontrol/CameraResult.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/LocalFileWriter.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

CVelnorCameraT5918DownloadControlCtrl::CVelnorCameraT5918DownloadControlCtrl(CameraHost* host)
    : m_host(host ? host : &m_silentHost), m_link(m_host)
{
}

CVelnorCameraT5918DownloadControlCtrl::~CVelnorCameraT5918DownloadControlCtrl() = default;

void CVelnorCameraT5918DownloadControlCtrl::DropFolders()
{
    m_folders.reset();
}

bool CVelnorCameraT5918DownloadControlCtrl::Init()
{
    // A second Init first releases the connection it holds, so that no handle is left
    // behind and the answer is that of this connection alone.
    if (m_connected) {
        m_connected = 0;
        m_link.Disconnect();
        DropFolders();
    }
    if (m_link.ResetState() != 0)
        return Fail(2);
    m_lastError = 1;
    // A camera that never answers costs each attempt a full time-out: once the attempts
    // have taken the time budget, no further one is started.
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < ConnectionAttempts; ++attempt) {
        if (attempt > 0 && std::chrono::steady_clock::now() - start >= InitTimeBudget)
            break;
        if (m_link.Connect()) {
            m_connected = 1;
            m_lastError = 0;
            return true;
        }
        m_link.Disconnect();
        // A library that is not there will not appear between two attempts: say so once. Nor
        // will a device that did not open (that fails at once, so further attempts would come
        // within moments): the host hears which device and why.
        if (m_link.LibraryMissing())
            break;
        if (!m_link.UnopenedDevice().empty()) {
            m_host->deviceNotOpened(m_link.UnopenedDevice(), m_link.DeviceRefusalReason());
            break;
        }
    }
    return false;
}

void CVelnorCameraT5918DownloadControlCtrl::UnInit()
{
    if (!m_connected) {
        m_lastError = 1;
        return;
    }
    m_lastError = 0;
    m_connected = 0;
    m_link.Disconnect();
    DropFolders();
}

bool CVelnorCameraT5918DownloadControlCtrl::GetCF()
{
    if (!m_connected)
        return Fail(1);
    if (!m_link.ReadCardDirectory())
        return Fail(2);
    std::int32_t count = 0;
    m_link.GetFolderCount(&count);
    if (count <= 0)
        return Fail(3);
    // The new records replace the old ones only once they are complete.
    std::unique_ptr<FolderRecord[]> records(new FolderRecord[static_cast<std::size_t>(count)]());
    if (!m_link.CopyFolderList(records.get(), count))
        return Fail(4);
    m_folders = std::move(records);
    m_folderCount = count;
    m_lastError = 0;
    return true;
}

std::int16_t CVelnorCameraT5918DownloadControlCtrl::HowManyFolders()
{
    if (!m_connected) {
        m_lastError = 1;
        return -1;
    }
    m_lastError = 0;
    return static_cast<std::int16_t>(m_folderCount);
}

int CVelnorCameraT5918DownloadControlCtrl::CheckFolder(std::int16_t nFolder) const
{
    if (!m_connected)
        return 1;
    if (nFolder < 0 || nFolder > m_folderCount - 1)
        return 2;
    if (!m_folders)
        return 3;
    return 0;
}

bool CVelnorCameraT5918DownloadControlCtrl::ValidFile(std::int16_t nFolder, std::int16_t nFile) const
{
    return nFile >= 0 && nFile < m_folders[nFolder].FileCount;
}

std::int16_t CVelnorCameraT5918DownloadControlCtrl::HowManyFiles(std::int16_t nFolder)
{
    if (const int code = CheckFolder(nFolder)) {
        m_lastError = code;
        return -1;
    }
    m_lastError = 0;
    return static_cast<std::int16_t>(m_folders[nFolder].FileCount);
}

std::optional<std::string> CVelnorCameraT5918DownloadControlCtrl::GetFolderName(std::int16_t nFolder)
{
    if (const int code = CheckFolder(nFolder)) {
        m_lastError = code;
        return std::nullopt;
    }
    try {
        std::string name(m_folders[nFolder].Name, strnlen(m_folders[nFolder].Name, FolderRecord::NameSize));
        m_lastError = 0;
        return name;
    } catch (const std::bad_alloc&) {
        m_lastError = 4;
        return std::nullopt;
    }
}

std::optional<std::string> CVelnorCameraT5918DownloadControlCtrl::GetFileName(std::int16_t nFolder,
                                                                              std::int16_t nFile)
{
    if (const int code = CheckFolder(nFolder)) {
        m_lastError = code;
        return std::nullopt;
    }
    if (!ValidFile(nFolder, nFile)) {
        m_lastError = 4;
        return std::nullopt;
    }
    try {
        const char* name = m_folders[nFolder].FileNames[nFile];
        std::string text(name, strnlen(name, FolderRecord::FileNameSize));
        m_lastError = 0;
        return text;
    } catch (const std::bad_alloc&) {
        m_lastError = 5;
        return std::nullopt;
    }
}

std::int32_t CVelnorCameraT5918DownloadControlCtrl::GetFileSize(std::int16_t nFolder, std::int16_t nFile)
{
    if (const int code = CheckFolder(nFolder)) {
        m_lastError = code;
        return -1;
    }
    if (!ValidFile(nFolder, nFile)) {
        m_lastError = 4;
        return -1;
    }
    m_lastError = 0;
    return m_folders[nFolder].FileSizes[nFile];
}

// "CF:\" and the file name for the root; "CF:\", the folder, "\" and the file name else.
std::string CVelnorCameraT5918DownloadControlCtrl::CameraPath(std::int16_t nFolder, std::int16_t nFile) const
{
    std::string path(m_folders[0].Name, strnlen(m_folders[0].Name, FolderRecord::NameSize));
    if (nFolder != 0)
        path += std::string(m_folders[nFolder].Name, strnlen(m_folders[nFolder].Name, FolderRecord::NameSize)) + "\\";
    path += std::string(m_folders[nFolder].FileNames[nFile],
                        strnlen(m_folders[nFolder].FileNames[nFile], FolderRecord::FileNameSize));
    return path;
}

bool CVelnorCameraT5918DownloadControlCtrl::GetFile(std::int16_t nFolder, std::int16_t nFile,
                                                    void* buffer, std::int64_t capacity)
{
    if (const int code = CheckFolder(nFolder))
        return Fail(code);
    // A file the record does not list is refused as the camera would refuse to open it.
    if (!ValidFile(nFolder, nFile))
        return Fail(5);
    const std::int32_t size = m_folders[nFolder].FileSizes[nFile];
    if (!buffer || capacity < size)
        return Fail(4);
    try {
        CameraDate date{};
        if (m_link.FileOpen(CameraPath(nFolder, nFile).c_str(), &date) < 0)
            return Fail(5);
        if (m_link.FileRead(static_cast<char*>(buffer), size, nullptr) != size) {
            m_link.FileClose();
            return Fail(6);
        }
        if (m_link.FileClose() != 0)
            return Fail(7);
    } catch (const std::exception&) {
        return Fail(8);
    }
    m_lastError = 0;
    return true;
}

bool CVelnorCameraT5918DownloadControlCtrl::DownloadFile(std::int16_t nFolder, std::int16_t nFile,
                                                         const char* szFile)
{
    if (const int code = CheckFolder(nFolder))
        return Fail(code);
    if (!ValidFile(nFolder, nFile))
        return Fail(4);
    const std::int32_t size = m_folders[nFolder].FileSizes[nFile];
    try {
        LocalFileWriter writer(szFile ? szFile : "");
        bool created = false;
        CameraDate date{};
        // The partial file is made while the camera opens its own; a file the camera refuses
        // takes the partial file away with the writer.
        if (m_link.FileOpen(CameraPath(nFolder, nFile).c_str(), &date, [&] { created = writer.begin(); }) < 0)
            return Fail(4);
        if (const int code = StreamToLocalFile(size, writer, created, szFile)) {
            const std::string why = writer.errorText();
            if (!why.empty())
                m_host->localWriteFailed(szFile ? szFile : "", why);
            return Fail(code);
        }
    } catch (const std::bad_alloc&) {
        if (m_link.IsFileOpen())
            m_link.FileClose();
        return Fail(7);
    }
    m_lastError = 0;
    return true;
}

// Each chunk goes to the partial file beside the target as it arrives, so that memory holds
// one chunk whatever size the listing claims, and the disk starts writing it while the camera
// sends the next. One read spans the whole file, so that the chunk requests follow the
// file's own position even when the camera answers a chunk short. The file is synced while
// the camera closes its own, and takes its final name only when complete. Without a partial
// file (no such folder) the camera file is still read whole before the failure is reported,
// as the camera expects a file it opened to be read.
int CVelnorCameraT5918DownloadControlCtrl::StreamToLocalFile(std::int32_t size, LocalFileWriter& writer,
                                                             bool created, const char* target)
{
    const std::int32_t read = m_link.FileReadTo(
        size, [&](const char* bytes, std::int32_t length) { return !created || writer.write(bytes, length); }, nullptr);
    if (read != size) {
        m_link.FileClose();
        return read == CameraResult::LocalWriteFailed ? 9 : 5;
    }
    if (m_link.FileClose([&] {
            if (created)
                writer.flush();
        }) != 0)
        return 6;
    if (!created)
        return 8;
    // A file in place that the system did not confirm on disk is downloaded all the same; the
    // host hears of the doubt.
    switch (writer.commit(*m_host, target)) {
    case LocalFileWriter::Committed:
    case LocalFileWriter::NotConfirmed:
        return 0;
    case LocalFileWriter::WriteFailed:
        return 9;
    case LocalFileWriter::NotCreated:
        break;
    }
    return 8;
}

bool CVelnorCameraT5918DownloadControlCtrl::DeleteAll()
{
    if (!m_connected)
        return Fail(1);
    if (!m_link.FormatCard())
        return Fail(2);
    try {
        std::unique_ptr<FolderRecord[]> records(new FolderRecord[1]());
        m_folders = std::move(records);
        m_folderCount = 1;
    } catch (const std::bad_alloc&) {
        return Fail(3);
    }
    m_lastError = 0;
    return true;
}

void CVelnorCameraT5918DownloadControlCtrl::AboutBox()
{
    m_host->showMessage(ControlIdentity::AboutTitle, ControlIdentity::AboutText);
}
