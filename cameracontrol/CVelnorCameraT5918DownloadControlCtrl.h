#pragma once

#include "cameracontrol/CCameraLink.h"
#include "cameracontrol/CameraHost.h"
#include "cameracontrol/FolderRecord.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class LocalFileWriter;

// The camera download control: twelve methods that connect to the camera, read the card's
// folder list once, answer questions about it, copy one camera file into memory or to a
// local file, format the card and disconnect. Each method returns its result and leaves a
// small code for GetLastError (0 = success). Hosts reach it through ControlDispatcher.
class CVelnorCameraT5918DownloadControlCtrl {
public:
    static constexpr int ConnectionAttempts = 20;
    static constexpr std::chrono::milliseconds InitTimeBudget{4000};

    explicit CVelnorCameraT5918DownloadControlCtrl(CameraHost* host = nullptr);
    ~CVelnorCameraT5918DownloadControlCtrl();
    CVelnorCameraT5918DownloadControlCtrl(const CVelnorCameraT5918DownloadControlCtrl&) = delete;
    CVelnorCameraT5918DownloadControlCtrl& operator=(const CVelnorCameraT5918DownloadControlCtrl&) = delete;

    bool Init();
    void UnInit();
    bool GetCF();
    std::int16_t HowManyFolders();
    std::int16_t HowManyFiles(std::int16_t nFolder);
    // std::nullopt is the null string of a failed call.
    std::optional<std::string> GetFolderName(std::int16_t nFolder);
    std::optional<std::string> GetFileName(std::int16_t nFolder, std::int16_t nFile);
    // Copies the camera file into `buffer`, which holds `capacity` bytes.
    bool GetFile(std::int16_t nFolder, std::int16_t nFile, void* buffer, std::int64_t capacity);
    bool DownloadFile(std::int16_t nFolder, std::int16_t nFile, const char* szFile);
    bool DeleteAll();
    std::int32_t GetLastError() const { return m_lastError; }
    std::int32_t GetFileSize(std::int16_t nFolder, std::int16_t nFile);
    void AboutBox();

    CCameraLink& Link() { return m_link; }

private:
    // Codes 1 (not connected), 2 (nFolder out of range) and 3 (no records), or 0.
    int CheckFolder(std::int16_t nFolder) const;
    bool ValidFile(std::int16_t nFolder, std::int16_t nFile) const;
    std::string CameraPath(std::int16_t nFolder, std::int16_t nFile) const;
    bool Fail(int code)
    {
        m_lastError = code;
        return false;
    }
    // Reads the open camera file whole and closes it, then writes it to a new file beside
    // `target` and renames that over `target` only when all of it was written; the code
    // for GetLastError, 0 on success (also for a file in place that the system did not confirm
    // on disk, which the host hears of).
    int StreamToLocalFile(std::int32_t size, LocalFileWriter& writer, bool created, const char* target);
    void DropFolders();

    CameraHost* m_host;
    SilentCameraHost m_silentHost;
    std::int32_t m_lastError = 0;
    CCameraLink m_link;
    std::unique_ptr<FolderRecord[]> m_folders;
    std::int32_t m_folderCount = 0;
    std::int32_t m_connected = 0;
};
