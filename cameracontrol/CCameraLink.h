#pragma once

#include "cameracontrol/CameraHost.h"
#include "cameracontrol/CameraRecords.h"
#include "cameracontrol/FolderRecord.h"
#include "cameracontrol/TransportFunctions.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The camera link: binds the transport library, speaks the camera's line protocol and
// keeps the camera's state, the card directory and the open-file state. One link serves
// one control on the host's user-interface thread; the busy bits refuse a command that
// would start while another exchange, an image read or a file transfer is unfinished.
class CCameraLink {
public:
    static constexpr int BufferSize = 0x40003;
    static constexpr int LineArea = 0x40000;
    static constexpr int StatusLineSize = 64;
    static constexpr int MaxFields = 64;
    static constexpr int MaxChunk = 0x40000;
    static constexpr int ParameterTableRows = 11;
    // A listing that announces more entries than this is refused as broken.
    static constexpr int MaxListingEntries = 100000;
    // Folder records of one card read (the root's included); each holds room for 500 files,
    // so a card that lists more folders has the rest left out and reported.
    static constexpr int MaxFolderRecords = 1000;
    // After a refused or late reply the line is drained until it has been quiet this long,
    // and then proved in step with a status report (BringLineInStep).
    static constexpr int DrainQuietMs = 250;
    // Surplus raw bytes of a chunk are taken off the line exactly up to this many; beyond
    // it the line is drained instead.
    static constexpr std::int32_t MaxDiscardedRaw = 16 * MaxChunk;

    static constexpr std::uint32_t BusyCommand = 1u << 0;
    static constexpr std::uint32_t BusyImageRead = 1u << 1;
    static constexpr std::uint32_t BusyFileOpen = 1u << 2;

    explicit CCameraLink(CameraHost* host = nullptr);
    ~CCameraLink();
    CCameraLink(const CCameraLink&) = delete;
    CCameraLink& operator=(const CCameraLink&) = delete;

    // Connection.
    std::int32_t ResetState();
    int Connect();
    int ConnectLibrary(const char* name);
    void Disconnect();
    int IsDeviceOpen();
    int IsConnected() const { return m_isConnected; }
    std::uint32_t GetIdleBits() const { return ~m_busy; }
    int ShowLog();
    // True when the last Connect could not load the transport library at all.
    bool LibraryMissing() const { return m_libraryMissing; }
    // The camera's device that the last Connect could not open, and why in the host's
    // language; both empty when it opened, when the attempt ended before the open, or when the
    // transport library gives no reason.
    const std::string& UnopenedDevice() const { return m_unopenedDevice; }
    const std::string& DeviceRefusalReason() const { return m_deviceRefusalReason; }
    // Folders searched for the transport library, in order, before the system's search.
    static std::vector<std::string> LibraryFolders();
    std::string LogPath() const { return m_logPath; }

    // Camera commands.
    std::int32_t Run();
    std::int32_t Freeze();
    std::int32_t SetImageMode(int mode);
    std::int32_t AutoAdjust();
    std::int32_t SetLevel(double level);
    std::int32_t SetSensitivity(int step);
    std::int32_t SetFocus(int value);
    std::int32_t SetEvents(const CameraEvents& events);
    std::int32_t WriteMemo(const char* text);
    std::int32_t SetTime(int a, int b, int c, int d, int e, int f);
    std::int32_t SetSpan(double first, double second);
    std::int32_t ReadTime(int* a, int* b, int* c, int* d, int* e, int* f);
    std::int32_t ReadStatus();
    std::int32_t ReadLiveState(std::int32_t* result);
    std::int32_t ReadStatusItem1(std::int32_t* result);
    double ReadLevel(std::int32_t* result);
    std::int32_t ReadSensitivity(std::int32_t* result);
    std::int32_t ReadFocus(std::int32_t* result);
    std::int32_t ReadVersion(char* text, int capacity);
    std::int32_t ReadParameterRows(int n);
    std::int32_t ReadCameraBlock(CameraBlock* block);
    std::int32_t StartImageRead(char* buffer);
    std::int32_t ReadImageChunk(char* buffer, int length);
    std::int32_t SaveAllData(const char* fileName);
    std::int32_t SaveImageFile(const char* fileName, int deleteFirst);
    std::int32_t LockKeys(int unlock);

    // Card directory and file transfer.
    static const char* GetDriveName(int drive);
    std::int32_t ChangeDirectory(const char* path);
    std::int32_t ListDirectory(CardEntry* entry, int reread);
    std::int32_t ReadDirectory(const char* path, CardEntry* entry);
    const char* GetCurrentDirectory();
    std::int32_t GetEntryCount() const { return m_entryCount; }
    std::int32_t NextEntry(CardEntry* entry);
    std::int32_t GetEntry(int n, CardEntry* entry, int type);
    std::int32_t EndListing();
    // Work of the host's own (making or syncing the local file), done after the command line
    // went out and before its reply is read, so that the disk works while the camera answers.
    // It runs only when the line was sent; what it throws stays with the host.
    using LocalWork = std::function<void()>;
    std::int32_t FileOpen(const char* path, CameraDate* date, const LocalWork& whileAnswering = {});
    std::int32_t FileRead(char* buffer, std::int32_t size, std::int32_t* count);
    using ChunkSink = std::function<bool(const char* bytes, std::int32_t length)>;
    std::int32_t FileReadTo(std::int32_t size, const ChunkSink& sink, std::int32_t* count);
    std::int32_t FileClose(const LocalWork& whileAnswering = {});
    int ReadCardDirectory();
    int GetFolderCount(std::int32_t* count) const;
    int CopyFolderList(FolderRecord* records, int capacity) const;
    int FormatCard();

    // Command lines and replies.
    std::int32_t AddText(int part, const char* text, int length);
    std::int32_t AddInt(int part, int value);
    std::int32_t AddReal(int part, double value, int digits);
    std::int32_t SendCommand();
    std::int32_t ReadReply(int n, int h, int c, int r, int t);
    std::int32_t ReadDataLine(int n, int h, int c, int r, int t);
    std::int32_t ReadRaw(char* buffer, int length);
    // Takes exactly `length` raw bytes off the line and drops them.
    std::int32_t DiscardRaw(std::int32_t length);
    const char* FieldText(int i) const;
    double FieldReal(int i) const;
    std::int32_t FieldInt(int i) const;

    // State, for the control and for inspection.
    std::uint32_t Busy() const { return m_busy; }
    std::int32_t LastStatus() const { return m_lastStatus; }
    std::int32_t FieldCount() const { return m_fieldCount; }
    const char* CommandLine() const { return m_command.get(); }
    std::int32_t CommandLength() const { return m_commandLength; }
    std::uint32_t CameraFlags() const { return m_cameraFlags; }
    double Level() const { return m_level; }
    std::int32_t SensitivityIndex() const { return m_sensIndex; }
    std::int32_t ParameterRowCount() const { return m_rmpaRows; }
    const ParameterRow* ParameterTable() const { return m_rmpaTable; }
    double RangeLow() const { return m_rangeLow; }
    double RangeHigh() const { return m_rangeHigh; }
    double DisplaySpan() const { return m_displaySpan; }
    const int* FileTime() const { return m_fileTime; }
    // True after a reply was refused or came late, until the line has been proved in step.
    bool IsOutOfStep() const { return m_outOfStep; }
    bool IsFileOpen() const { return m_fileOpen != 0; }
    const char* CurrentDirectory() const { return m_currentDir; }

private:
    // The command frame: busy test, busy bit, wait cursor; the bit is cleared and the cursor
    // restored however the body ends.
    std::int32_t BeginCommand(std::uint32_t bit, std::uint32_t tolerated);
    void EndCommand(std::uint32_t bit);
    template <class Body>
    std::int32_t InFrame(std::uint32_t bit, std::uint32_t tolerated, Body body)
    {
        if (const std::int32_t refused = BeginCommand(bit, tolerated))
            return refused;
        struct End {
            CCameraLink* link;
            std::uint32_t bit;
            ~End() { link->EndCommand(bit); }
        } end{this, bit};
        return body();
    }
    std::int32_t SimpleCommand(const char* word, const std::vector<std::string>& args, int fields);
    std::int32_t BuildAndSend(const char* word, const std::vector<std::string>& args);
    std::int32_t QueryStatusItem(int item, std::int32_t* result);
    static std::int32_t Unsupported() { return 0; }

    // Transport wrappers.
    void ReleaseLibrary();
    int OpenDevice();
    int QueryOpen();
    int CloseDevice();
    std::int32_t WriteBytes(const char* bytes, int length);
    std::int32_t SendLine(char* line, int length);
    int ReadLine(char* buffer, int capacity, int* received);
    int ReadBytes(char* buffer, int length, int* received);
    std::int32_t WriteRaw(const char* bytes, int length);
    void* GetDataBuffer(int* count);
    void MarkOutOfStep() { m_outOfStep = true; }
    bool DrainLine();
    std::int32_t BringLineInStep();
    // The last data line held exactly `fields` fields (no more after them) and those listed
    // in `numbers` are whole numbers; otherwise the reply is not the one the command
    // expects, and the link is out of step.
    bool ReplyHasShape(int fields, std::initializer_list<int> numbers);
    bool LoadLibrary();
    // Asks the transport library which device did not open and why.
    void NoteDeviceRefusal();
    bool LoadLibraryFile(const std::string& path);
    void ComputeLogPath();
    // The transport's wait hook: the host hears of each moment of a wait on the camera.
    static void WhileWaiting(void* link);

    // Reply splitting.
    std::int32_t SplitPlain(int n, int t, int received);
    std::int32_t SplitRecords(int h, int c, int r, int t, int received);

    // Directory listing.
    void ClearListing();
    void ClearOpenFile();
    static void RunWhileCameraAnswers(const LocalWork& work);
    std::int32_t OpenAnswer();
    std::int32_t ReadChunks(std::int32_t size, char* buffer, const ChunkSink* sink, std::int32_t* count);
    std::int32_t ReadListingEntries(bool reportLeftOut = true);
    std::int32_t ListingExchange(const char* argument);
    std::int32_t StoreListing(std::vector<FolderRecord>& records, int recordIndex);
    std::int32_t CopyEntry(int index, CardEntry* entry) const;
    int Adopt(std::vector<FolderRecord> records, int recordCount);
    // To the message log and to the host, which may tell its user.
    void ReportLeftOut(std::string_view folder, std::string_view name, std::string_view why);

    CameraHost* m_host;
    SilentCameraHost m_silentHost;

    std::vector<FolderRecord> m_records;
    std::int32_t m_recordCount = 0;
    std::int32_t m_handle = 0;
    char m_libraryName[260] = {};
    std::string m_logPath;
    // The transport library file that was refused (not a regular file …) and why.
    std::string m_libraryRefusal;
    void* m_library = nullptr;
    Transport::NewFn m_pfnNew = nullptr;
    Transport::DeleteFn m_pfnDelete = nullptr;
    Transport::OpenFn m_pfnOpen = nullptr;
    Transport::IsOpenFn m_pfnIsOpen = nullptr;
    Transport::CloseFn m_pfnClose = nullptr;
    Transport::ReadFn m_pfnRead = nullptr;
    Transport::ReadforDelimiterFn m_pfnReadforDelimiter = nullptr;
    Transport::WriteFn m_pfnWrite = nullptr;
    Transport::GetBufferFn m_pfnGetBuffer = nullptr;
    Transport::ShowLogWindowFn m_pfnShowLogWindow = nullptr;
    Transport::SaveLogWindowFn m_pfnSaveLogWindow = nullptr;
    Transport::DrainFn m_pfnDrain = nullptr;
    std::int32_t m_isConnected = 0;
    bool m_libraryMissing = false;
    std::string m_unopenedDevice;
    std::string m_deviceRefusalReason;

    // Camera state cache.
    std::uint32_t m_cameraFlags = 0;
    std::int32_t m_statusItem1 = 0;
    double m_level = 0.0;
    double m_rangeLow = 0.0;
    double m_rangeHigh = 0.0;
    std::int32_t m_sensIndex = 0;
    double m_sensValue = 0.0;
    double m_statusItem4 = 0.0;
    std::int32_t m_fcusValue = 0;
    std::int32_t m_imgmValue = 0;
    std::int32_t m_statusItem7 = 0;
    std::int32_t m_statusItem8 = 0;
    std::int32_t m_statusItem9 = 0;
    std::int32_t m_statusItem10 = 0;
    std::int32_t m_rmpaRows = 0;
    ParameterRow m_rmpaTable[ParameterTableRows] = {};

    // Card directory, listing and open file.
    char m_currentDir[260] = {};
    std::int32_t m_listingValid = 0;
    char m_listingDir[260] = {};
    std::int32_t m_entryCount = 0;
    std::int32_t m_entryIndex = 0;
    std::vector<CardEntry> m_entries;
    std::int32_t m_fileOpen = 0;
    char m_openPath[260] = {};
    int m_fileTime[6] = {};
    char m_currentDirWithSlash[262] = {};

    // Image download state.
    std::int32_t m_imagePending = 0;
    std::int32_t m_imageReceived = 0;
    std::int32_t m_imageTotal = 0;

    std::int32_t m_unitFlag = 0;
    double m_displaySpan = 1.0;
    std::uint32_t m_busy = 0;
    bool m_outOfStep = false;
    // The status report asked for to prove the line in step has not come back yet.
    bool m_stepReportAsked = false;

    // Reply state. One offset more than fields: after the last field the start of the next
    // is stored too.
    std::int32_t m_lastStatus = 0;
    char m_statusLine[StatusLineSize] = {};
    std::int32_t m_fieldCount = 0;
    std::int32_t m_fieldOffsets[MaxFields + 1] = {};
    std::int32_t m_commandLength = 0;
    std::int32_t m_commandUsed = 0; // bytes of the line area written since it was last cleared
    std::unique_ptr<char[]> m_command;
    std::unique_ptr<char[]> m_reply;
    std::int32_t m_replyLength = 0;
};
