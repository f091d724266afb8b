// The card directory, the general listing and the transfer of one camera file.

#include "cameracontrol/CCameraLink.h"

#include "cameracontrol/CameraName.h"
#include "cameracontrol/CameraNotice.h"
#include "cameracontrol/CameraResult.h"
#include "cameracontrol/ListingLine.h"
#include "cameracontrol/ReplyNumber.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

using CameraResult::failed;

constexpr char cardRoot[] = "CF:\\";
constexpr char livePath[] = "RT:\\";

int driveOf(const char* path)
{
    if (!path)
        return -1;
    if (strncasecmp(path, cardRoot, 4) == 0)
        return 0;
    if (strncasecmp(path, livePath, 4) == 0)
        return 1;
    return -1;
}

void copyBounded(char* target, std::size_t size, const char* source)
{
    const std::size_t length = std::min(std::strlen(source), size - 1);
    std::memcpy(target, source, length);
    target[length] = '\0';
}

// Twelve digits YYMMDDhhmmss, two per value; values the text does not carry stay 0.
void readFileTime(const char* text, int* values)
{
    for (int i = 0; i < 6; ++i) {
        values[i] = 0;
        const char* pair = text + 2 * i;
        if (std::strlen(text) < static_cast<std::size_t>(2 * i + 2) ||
            !std::isdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isdigit(static_cast<unsigned char>(pair[1])))
            return;
        values[i] = (pair[0] - '0') * 10 + (pair[1] - '0');
    }
}

} // namespace

const char* CCameraLink::GetDriveName(int drive)
{
    if (drive == 0)
        return cardRoot;
    if (drive == 1)
        return livePath;
    return nullptr;
}

void CCameraLink::ClearListing()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_listingValid = 0;
    m_listingDir[0] = '\0';
    m_entryCount = 0;
    m_entryIndex = 0;
}

void CCameraLink::ClearOpenFile()
{
    m_fileOpen = 0;
    m_openPath[0] = '\0';
    std::fill(std::begin(m_fileTime), std::end(m_fileTime), 0);
}

std::int32_t CCameraLink::ChangeDirectory(const char* path)
{
    m_currentDir[0] = '\0';
    m_listingValid = 0;
    const int drive = driveOf(path);
    if (drive < 0 || !CameraName::isCommandSafe(path) || std::strlen(path) >= sizeof m_currentDir) {
        m_busy &= ~BusyCommand;
        return CameraResult::BadPath;
    }
    copyBounded(m_currentDir, sizeof m_currentDir, path);
    std::int32_t result = 0;
    if (drive == 0) {
        result = BuildAndSend("FCHD", {path});
        if (!failed(result))
            result = ReadReply(1, -1, 0, 0, 1);
        if (!failed(result))
            result = ReplyHasShape(1, {0}) ? FieldInt(0) : CameraResult::DataNotReceived;
    }
    m_busy &= ~BusyCommand;
    return result;
}

// "FRDI" with its argument and the header of the listing; 0 with the listing's count in
// m_entryCount, a positive camera answer when it refused, or a failure code.
std::int32_t CCameraLink::ListingExchange(const char* argument)
{
    std::int32_t result = BuildAndSend("FRDI", {argument});
    if (!failed(result))
        result = ReadReply(3, -1, 0, 0, 1);
    if (failed(result))
        return result;
    std::int32_t answer = 0;
    if (!ReplyNumber::whole(FieldText(0), INT_MIN, INT_MAX, &answer)) {
        MarkOutOfStep();
        return CameraResult::DataNotReceived;
    }
    if (answer != 0)
        return 1; // the camera refused the directory
    std::int32_t count = 0;
    if (!ReplyHasShape(3, {0}) || !ReplyNumber::whole(FieldText(2), 0, MaxListingEntries, &count))
        return CameraResult::DataNotReceived; // a listing header we cannot trust
    copyBounded(m_listingDir, sizeof m_listingDir, FieldText(1));
    m_entryCount = count;
    return 0;
}

// Reads the m_entryCount lines of a listing. A line must end in a whole-number type and a
// size from 0 up, or the listing is broken. An entry whose name could not stand as one plain
// path component, or does not fit an entry, is left out and reported; the rest stand.
// Entries are kept as they arrive, so an announced count reserves nothing in advance.
std::int32_t CCameraLink::ReadListingEntries(bool reportLeftOut)
{
    m_entries.clear();
    const std::int32_t announced = m_entryCount;
    m_entryCount = 0;
    if (announced <= 0)
        return 0;
    m_listingValid = 1;
    for (std::int32_t i = 0; i < announced; ++i) {
        int received = 0;
        if (ReadLine(m_reply.get(), BufferSize - 1, &received) == 0) {
            MarkOutOfStep();
            return CameraResult::DataNotReceived;
        }
        const std::optional<ListingLine> line =
            ListingLine::parse(std::string_view(m_reply.get(), static_cast<std::size_t>(received)));
        if (!line) {
            MarkOutOfStep();
            return CameraResult::DataNotReceived;
        }
        const char* unfit = !CameraName::isPlainComponent(line->name)    ? "not a plain file or folder name"
                            : line->name.size() >= sizeof CardEntry{}.Name ? "the name is too long"
                            : line->tooLarge ? "the file is too large to download (2 GB or more)"
                                             : nullptr;
        if (unfit) {
            if (reportLeftOut)
                ReportLeftOut(m_listingDir, line->name, unfit);
            continue;
        }
        CardEntry entry{};
        std::memcpy(entry.Name, line->name.data(), line->name.size());
        entry.Type = line->type;
        entry.Size = line->size;
        try {
            m_entries.push_back(entry);
        } catch (const std::bad_alloc&) {
            ClearListing();
            return CameraResult::NoMemory;
        }
        m_entryCount = static_cast<std::int32_t>(m_entries.size());
    }
    return 0;
}

// Files of the listing go to records[recordIndex]; folder entries of the root take a new
// record each (only the root's folders have records). Entries that do not fit a record are
// left out and reported.
std::int32_t CCameraLink::StoreListing(std::vector<FolderRecord>& records, int recordIndex)
{
    for (const CardEntry& entry : m_entries) {
        const std::size_t length = std::strlen(entry.Name);
        if (entry.isFolder()) {
            if (recordIndex != 0) {
                ReportLeftOut(m_listingDir, entry.Name, "a folder inside a folder");
                continue;
            }
            if (length >= FolderRecord::NameSize) {
                ReportLeftOut(m_listingDir, entry.Name, "the folder name is too long");
                continue;
            }
            if (records.size() >= static_cast<std::size_t>(MaxFolderRecords)) {
                ReportLeftOut(m_listingDir, entry.Name, "the card holds too many folders");
                continue;
            }
            records.emplace_back();
            std::memset(&records.back(), 0, sizeof(FolderRecord));
            copyBounded(records.back().Name, FolderRecord::NameSize, entry.Name);
            continue;
        }
        FolderRecord& record = records[static_cast<std::size_t>(recordIndex)];
        if (length >= FolderRecord::FileNameSize) {
            ReportLeftOut(m_listingDir, entry.Name, "the file name is too long");
            continue;
        }
        if (record.FileCount >= FolderRecord::MaxFiles) {
            ReportLeftOut(m_listingDir, entry.Name, "the folder holds too many files");
            continue;
        }
        copyBounded(record.FileNames[record.FileCount], FolderRecord::FileNameSize, entry.Name);
        record.FileSizes[record.FileCount] = entry.Size;
        ++record.FileCount;
    }
    return 0;
}

int CCameraLink::ReadCardDirectory()
{
    if (m_busy & 0xFFFFu)
        return 0;
    m_busy |= BusyCommand;
    m_host->beginWaitCursor();
    struct Restore {
        CCameraLink* link;
        ~Restore()
        {
            link->m_busy &= ~BusyCommand;
            link->m_host->endWaitCursor();
        }
    } restore{this};

    // Pass 1 counts the root's folders, so that the records can be made at once. The count
    // only sizes the first allocation: a folder that pass 2 finds beyond it still gets its
    // record, so a first listing that broke off never leaves a folder out.
    int folderCount = 1;
    ClearListing();
    if (strcasecmp(m_currentDir, cardRoot) == 0 || ChangeDirectory(cardRoot) == 0) {
        if (ListingExchange("0") == 0) {
            ReadListingEntries(false); // pass 2 reports what it leaves out
            for (const CardEntry& entry : m_entries)
                folderCount += entry.isFolder() ? 1 : 0;
        }
    }

    std::vector<FolderRecord> records;
    try {
        records.reserve(static_cast<std::size_t>(std::min(folderCount, MaxFolderRecords)));
        records.emplace_back();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::memset(&records[0], 0, sizeof(FolderRecord));
    std::strcpy(records[0].Name, cardRoot);
    ClearListing();

    // Pass 2: the root's files and folder names.
    std::int32_t result = 0;
    if (strcasecmp(m_currentDir, cardRoot) != 0) {
        result = ChangeDirectory(cardRoot);
        if (result != 0)
            return failed(result) ? 0 : Adopt(std::move(records), 0);
    }
    result = ListingExchange("0");
    if (failed(result))
        return 0;
    if (result == 0) {
        result = ReadListingEntries();
        if (!failed(result))
            result = StoreListing(records, 0);
        if (failed(result))
            return 0;
    }
    const int recordCount = static_cast<int>(records.size());

    // Each folder's files. A folder the camera refuses keeps an empty record and is
    // reported; the folders after it are still read.
    for (int i = 1; i < recordCount; ++i) {
        const std::string path = std::string(cardRoot) + records[static_cast<std::size_t>(i)].Name;
        ChangeDirectory(path.c_str());
        result = ListingExchange(path.c_str());
        if (failed(result))
            return 0;
        if (result != 0) {
            ReportLeftOut(cardRoot, records[static_cast<std::size_t>(i)].Name,
                                       "the camera refused to list the folder");
            continue;
        }
        result = ReadListingEntries();
        if (!failed(result))
            result = StoreListing(records, i);
        if (failed(result))
            return 0;
    }
    return Adopt(std::move(records), recordCount);
}

void CCameraLink::ReportLeftOut(std::string_view folder, std::string_view name, std::string_view why)
{
    CameraNotice::entryLeftOut(folder, name, why);
    m_host->entryLeftOut(folder, name, why);
}

int CCameraLink::Adopt(std::vector<FolderRecord> records, int recordCount)
{
    records.resize(static_cast<std::size_t>(std::max(recordCount, 0)));
    m_records = std::move(records);
    m_recordCount = recordCount;
    return 1;
}

int CCameraLink::GetFolderCount(std::int32_t* count) const
{
    if (count)
        *count = m_recordCount;
    return 1;
}

int CCameraLink::CopyFolderList(FolderRecord* records, int capacity) const
{
    if (!records)
        return 0;
    const int count = std::min(capacity, m_recordCount);
    std::copy_n(m_records.begin(), std::max(count, 0), records);
    return 1;
}

// The answer to "FOPN": field 0, and when it is 0 a time of digits in field 1. A reply of
// another shape is not this command's.
std::int32_t CCameraLink::OpenAnswer()
{
    std::int32_t answer = 0;
    if (!ReplyNumber::whole(FieldText(0), INT_MIN, INT_MAX, &answer)) {
        MarkOutOfStep();
        return CameraResult::DataNotReceived;
    }
    if (answer != 0)
        return answer;
    const char* time = FieldText(1);
    const bool digits = std::strspn(time, "0123456789") == std::strlen(time);
    if (!ReplyHasShape(2, {0}) || !digits) {
        MarkOutOfStep();
        return CameraResult::DataNotReceived;
    }
    return 0;
}

void CCameraLink::RunWhileCameraAnswers(const LocalWork& work)
{
    if (!work)
        return;
    try {
        work();
    } catch (...) {
        // The host learns of its own failure from its own state; the reply must still be read.
    }
}

std::int32_t CCameraLink::FileOpen(const char* path, CameraDate* date, const LocalWork& whileAnswering)
{
    if (m_busy & 0xFFFFu)
        return CameraResult::Busy;
    m_busy |= BusyFileOpen;
    m_host->beginWaitCursor();
    ClearOpenFile();
    std::int32_t result = path && std::strlen(path) < sizeof m_openPath ? BuildAndSend("FOPN", {path})
                                                                         : CameraResult::BadPath;
    if (!failed(result)) {
        RunWhileCameraAnswers(whileAnswering);
        result = ReadReply(2, -1, 0, 0, 1);
    }
    if (!failed(result))
        result = OpenAnswer();
    if (result == 0) {
        copyBounded(m_openPath, sizeof m_openPath, path);
        readFileTime(FieldText(1), m_fileTime);
        m_fileOpen = 1;
        m_fileTime[0] += 2000;
        if (date) {
            *date = CameraDate{static_cast<std::uint16_t>(m_fileTime[0]),
                               static_cast<std::uint16_t>(m_fileTime[1]), 0,
                               static_cast<std::uint16_t>(m_fileTime[2]),
                               static_cast<std::uint16_t>(m_fileTime[3]),
                               static_cast<std::uint16_t>(m_fileTime[4]),
                               static_cast<std::uint16_t>(m_fileTime[5]), 0};
        }
    } else if (failed(result)) {
        m_busy &= ~BusyFileOpen;
    }
    m_host->endWaitCursor();
    return result;
}

// Reads `size` bytes of the open file in requests of at most 256 KiB, each rounded up to
// whole 512-byte units; every chunk goes straight into the caller's buffer. A reply that
// announces no bytes without ending the file, or more bytes than asked or than the file
// still has, fails the read instead of looping or overrunning the buffer.
std::int32_t CCameraLink::FileRead(char* buffer, std::int32_t size, std::int32_t* count)
{
    if (size == 0 && !buffer)
        buffer = m_reply.get(); // an empty file writes nothing
    return ReadChunks(size, buffer, nullptr, count);
}

// The same requests, each chunk handed to `sink` in file order from the reply buffer, so
// that a file of any size passes through memory of one chunk. A sink that answers false
// ends the read with LocalWriteFailed.
std::int32_t CCameraLink::FileReadTo(std::int32_t size, const ChunkSink& sink, std::int32_t* count)
{
    if (size < 0 || !sink)
        return CameraResult::RawNotReceived;
    return ReadChunks(size, nullptr, &sink, count);
}

std::int32_t CCameraLink::ReadChunks(std::int32_t size, char* buffer, const ChunkSink* sink, std::int32_t* count)
{
    if (m_busy & 0xFFFFu & ~BusyFileOpen)
        return CameraResult::Busy;
    m_busy |= BusyFileOpen;
    m_host->beginWaitCursor();
    if (!m_fileOpen) {
        m_busy &= ~BusyFileOpen;
        m_host->endWaitCursor();
        return CameraResult::NotOpen;
    }
    std::int32_t position = 0;
    std::int32_t result = 0;
    if (size < 0 || (!buffer && !sink))
        result = CameraResult::RawNotReceived;
    while (!failed(result) && position < size) {
        const std::int32_t chunk = std::min(size - position, static_cast<std::int32_t>(MaxChunk));
        const std::int32_t request = (chunk + 511) / 512 * 512;
        result = AddText(0, "FRDD", 0);
        if (!failed(result))
            result = AddInt(1, request);
        if (!failed(result))
            result = SendCommand();
        if (!failed(result))
            result = ReadReply(3, -1, 0, 0, 1);
        if (!failed(result) && !ReplyHasShape(3, {0, 1, 2}))
            result = CameraResult::DataNotReceived;
        if (failed(result))
            break;
        if (FieldInt(0) < 0) {
            result = FieldInt(0);
            break;
        }
        const std::int32_t announced = FieldInt(2);
        const bool lastBlock = FieldInt(1) != 0;
        if (announced < 0) {
            MarkOutOfStep();
            result = CameraResult::RawNotReceived;
            break;
        }
        if (announced > request) {
            // More than was asked: the bytes are taken off the line and the read fails.
            DiscardRaw(announced);
            result = CameraResult::RawNotReceived;
            break;
        }
        if (announced == 0 && !lastBlock) {
            result = CameraResult::RawNotReceived;
            break;
        }
        const std::int32_t expected = size - position;
        const std::int32_t taken = std::min(announced, expected);
        char* target = buffer ? buffer + position : m_reply.get();
        result = ReadRaw(target, taken);
        if (failed(result))
            break;
        if (sink && !(*sink)(target, taken)) {
            result = CameraResult::LocalWriteFailed;
            break;
        }
        position += taken;
        if (announced > taken) {
            // The camera's file is longer than its listing said: the bytes past the listed
            // size would be lost, so the read fails. The surplus is still taken off the line
            // so that the next reply is read from its first byte.
            DiscardRaw(announced - taken);
            result = CameraResult::RawNotReceived;
            break;
        }
        if (lastBlock)
            break;
    }
    if (count && size >= 0 && (buffer || sink))
        *count = position;
    m_host->endWaitCursor();
    return failed(result) ? result : position;
}

std::int32_t CCameraLink::FileClose(const LocalWork& whileAnswering)
{
    if (m_busy & 0xFFFFu & ~BusyFileOpen)
        return CameraResult::Busy;
    m_busy |= BusyFileOpen;
    m_host->beginWaitCursor();
    std::int32_t result = CameraResult::NotOpen;
    if (m_fileOpen) {
        result = BuildAndSend("FCLS", {m_openPath});
        if (!failed(result)) {
            RunWhileCameraAnswers(whileAnswering);
            result = ReadReply(1, -1, 0, 0, 1);
        }
        if (!failed(result))
            result = ReplyHasShape(1, {0}) ? FieldInt(0) : CameraResult::DataNotReceived;
    }
    ClearOpenFile();
    m_busy &= ~BusyFileOpen;
    m_host->endWaitCursor();
    return result;
}

int CCameraLink::FormatCard()
{
    std::int32_t result = BuildAndSend("CFMT", {"1"});
    if (!failed(result))
        result = ReadReply(0, -1, 0, 0, 1);
    return failed(result) ? 0 : 1;
}

std::int32_t CCameraLink::CopyEntry(int index, CardEntry* entry) const
{
    *entry = m_entries[static_cast<std::size_t>(index)];
    return index;
}

std::int32_t CCameraLink::GetEntry(int n, CardEntry* entry, int type)
{
    if (!entry)
        return -1;
    if (type == -1) {
        if (n < 0 || n >= static_cast<int>(m_entries.size()))
            return CameraResult::NoEntry;
        return CopyEntry(n, entry);
    }
    int seen = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].Type != type)
            continue;
        if (seen++ == n) {
            *entry = m_entries[i];
            return n;
        }
    }
    return CameraResult::NoEntry;
}

std::int32_t CCameraLink::NextEntry(CardEntry* entry)
{
    if (!m_listingValid)
        return CameraResult::NotOpen;
    return GetEntry(m_entryIndex++, entry, -1);
}

std::int32_t CCameraLink::EndListing()
{
    m_listingValid = 0;
    return 0;
}

const char* CCameraLink::GetCurrentDirectory()
{
    copyBounded(m_currentDirWithSlash, sizeof m_currentDirWithSlash - 1, m_currentDir);
    const std::size_t length = std::strlen(m_currentDirWithSlash);
    if (length == 0 || m_currentDirWithSlash[length - 1] != '\\') {
        m_currentDirWithSlash[length] = '\\';
        m_currentDirWithSlash[length + 1] = '\0';
    }
    return m_currentDirWithSlash;
}

std::int32_t CCameraLink::ReadDirectory(const char* path, CardEntry* entry)
{
    if (m_busy & 0xFFFFu)
        return CameraResult::Busy;
    m_busy |= BusyCommand;
    m_host->beginWaitCursor();
    ClearListing();
    std::int32_t result = 0;
    const int drive = driveOf(path);
    if (drive < 0)
        result = CameraResult::BadPath;
    else if (strcasecmp(path, m_currentDir) != 0)
        result = ChangeDirectory(path);
    if (result == 0) {
        result = ListingExchange(drive == 0 ? "0" : "1");
        if (result == 0)
            result = ReadListingEntries();
        if (result == 0)
            result = m_entryCount < 1 ? -1 : NextEntry(entry);
        else if (!failed(result))
            result = -1;
    }
    m_busy &= ~BusyCommand;
    m_host->endWaitCursor();
    return result;
}

std::int32_t CCameraLink::ListDirectory(CardEntry* entry, int reread)
{
    if (strcasecmp(m_listingDir, m_currentDir) != 0 || reread == 1)
        return ReadDirectory(m_currentDir, entry);
    m_listingValid = 1;
    m_entryIndex = 0;
    return NextEntry(entry);
}
