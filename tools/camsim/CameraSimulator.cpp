/*
 * Reads CR LF ended command lines from the pseudo-terminal master and answers each with a status
 * line. Most answers add one data line or raw bytes. Every command is first appended to the trace.
 * The fault set may then silence it, hold it until SIGUSR1, delay it or corrupt its reply. The
 * card, the current directory and one open file with its read position are shared by the
 * directory, open, read and close handlers. Whenever a file opens, or an open file closes, its
 * camera path is mirrored into the state file.
 */
#include "tools/camsim/CameraSimulator.h"

#include "tools/camsim/PseudoTerminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <csignal>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

// Commands and replies end with CR LF; serve splits input only at this pair, so a lone LF stays
// inside a line.
constexpr char lineEnd[] = "\r\n";

// Splits at every comma and keeps empty fields: "a,,b" gives three arguments and "x," gives "x"
// and an empty one. Empty text gives no arguments.
std::vector<std::string> splitArguments(const std::string& text)
{
    std::vector<std::string> args;
    if (text.empty())
        return args;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        // When no comma is left, comma - start wraps around and substr takes the rest of the text.
        args.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return args;
        start = comma + 1;
    }
}

// A missing index, or text with no leading digits, gives the fallback; "12abc" gives 12, since
// strtol stops at the first non-digit.
long argumentNumber(const std::vector<std::string>& args, std::size_t index, long fallback)
{
    if (index >= args.size())
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(args[index].c_str(), &end, 10);
    return end == args[index].c_str() ? fallback : value;
}

// Formats seconds since the epoch as twelve digits YYMMDDhhmmss in UTC; 0 gives "700101000000".
std::string cameraTime(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", utc.tm_year % 100,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Stores a signed 16.16 fixed-point value, most significant byte first. 2.5 becomes 163840, bytes
// 00 02 80 00; -20.0 becomes -1310720, bytes FF EC 00 00.
void putFixed(unsigned char* block, int at, double value)
{
    const auto fixed = static_cast<std::int32_t>(value * 65536.0);
    const auto bits = static_cast<std::uint32_t>(fixed);
    for (int i = 0; i < 4; ++i)
        block[at + i] = static_cast<unsigned char>(bits >> (24 - 8 * i));
}

// Stores the low 16 bits of value, high byte first.
void putWord(unsigned char* block, int at, unsigned value)
{
    block[at] = static_cast<unsigned char>(value >> 8);
    block[at + 1] = static_cast<unsigned char>(value);
}

} // namespace

CameraSimulator::CameraSimulator(SimCard card, SimFaults faults, SimOptions options)
    : m_card(std::move(card)), m_faults(std::move(faults)), m_options(std::move(options)),
      m_trace(m_options.tracePath), m_state(m_options.statePath)
{
}

// The trace is emptied first; if it is refused, its code is returned and the state file is left
// alone.
int CameraSimulator::startRecords()
{
    if (const int refused = m_trace.replace({}))
        return refused;
    return m_state.replace({});
}

void CameraSimulator::serve(PseudoTerminal& terminal)
{
    m_terminal = &terminal;
    m_fd = terminal.masterFd();
    // Keeps the bytes after the last CR LF until the rest of that line arrives.
    std::string pending;
    char chunk[4096];
    while (!m_hungUp) {
        pollfd pfd{m_fd, POLLIN, 0};
        // Waits without a timeout; an interrupted wait is retried, and any other poll error ends
        // serving.
        const int ready = ::poll(&pfd, 1, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return;
        const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // End of file, or a read error other than EINTR or EAGAIN, ends serving.
        if (got <= 0)
            return;
        pending.append(chunk, static_cast<std::size_t>(got));
        // Handles every complete line in the buffer; m_hungUp is checked per line, so lines after
        // a disconnect fault are dropped.
        for (auto end = pending.find(lineEnd); end != std::string::npos && !m_hungUp;
             end = pending.find(lineEnd)) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 2);
            handleLine(line);
        }
    }
}

void CameraSimulator::handleLine(const std::string& line)
{
    // Taken before the trace is written, so that a slow fault counts from here.
    const auto arrived = std::chrono::steady_clock::now();
    // Traced before any fault check, so a silent command still shows in the trace.
    m_trace.append(line);
    const auto blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    // The word is everything before the first space, and a line without a space has no arguments:
    // "FRDD 512" gives FRDD and "512".
    const Args args = blank == std::string::npos ? Args{} : splitArguments(line.substr(blank + 1));
    m_faults.beginCommand(word);
    // A silent command gets no reply at all.
    if (m_faults.find("silent", word))
        return;
    // Hold comes before slow, so a held command, once released, sleeps only for what is left of
    // its delay counted from arrival.
    waitIfHeld(word);
    sleepIfSlow(word, arrived);

    if (word == "FCHD")
        changeDirectory(args);
    else if (word == "FRDI")
        listDirectory(args);
    else if (word == "FOPN")
        openFile(args);
    else if (word == "FRDD")
        readFileData(args);
    else if (word == "FCLS") {
        // With nothing open the answer is status 3; closeFile still runs and changes nothing then.
        const bool wasOpen = m_openFile != nullptr;
        closeFile();
        if (wasOpen)
            reply(word, 0, "0");
        else
            replyStatus(word, 3);
    }
    else if (word == "CFMT") {
        // Formatting also resets the current directory to the root.
        m_card.format();
        m_currentDir = "CF:\\";
        replyStatus(word, 0);
    } else if (word == "XDMP")
        dumpCard();
    else if (word == "RUNS") {
        m_live = true;
        replyStatus(word, m_options.runsStatus);
    } else if (word == "FRZE") {
        m_live = false;
        replyStatus(word, 0);
    } else if (word == "RSTS") {
        // Item 0 sends all eleven values joined by commas. Items 1 to 11 send one value each: item
        // 1 is "0" while running and "1" when frozen, and item 3 is "25.0". Any other item answers
        // status 5.
        const long item = argumentNumber(args, 0, 0);
        const std::string live = m_live ? "0" : "1";
        const std::string items[] = {live, "1", "25.0", "2", "1.5", "100", "0", "7", "8", "9", "10"};
        if (item == 0) {
            std::string all;
            for (const auto& value : items)
                all += (all.empty() ? "" : ",") + value;
            reply(word, 0, all);
        } else if (item >= 1 && item <= 11)
            reply(word, 0, items[item - 1]);
        else
            replyStatus(word, 5);
    } else if (word == "RMPA") {
        // The row count comes first, then three values per row: with two rows the reply is
        // "2,0,10,0.5,1,11,1.5".
        std::string table = std::to_string(m_options.parameterRows);
        for (int row = 0; row < m_options.parameterRows; ++row)
            table += "," + std::to_string(row) + "," + std::to_string(row + 10) + "," +
                     std::to_string(row) + ".5";
        reply(word, 0, table);
    } else if (word == "RTIM")
        reply(word, 0, "5,12,31,23,59,58");
    else if (word == "RVER")
        reply(word, 0, "T5918,SIMULATOR,1.0");
    else if (word == "RCNB")
        sendCameraBlock();
    else if (word == "KYLC" || word == "EVTS" || word == "IMGM" || word == "LVLS" ||
             word == "SENS" || word == "FCUS" || word == "AUTO" || word == "MEMO" ||
             word == "TIMS" || word == "SPAN")
        replyStatus(word, 0);
    else
        replyStatus(word, 99);
}

// A slow reply is as late as asked from the moment the command came, however long the
// simulator's own records took to write on a busy disk.
void CameraSimulator::sleepIfSlow(const std::string& word, std::chrono::steady_clock::time_point arrived)
{
    // atol gives 0 for a non-numeric value, so such a fault adds no delay.
    if (const SimFault* slow = m_faults.find("slow", word))
        std::this_thread::sleep_until(arrived + std::chrono::milliseconds(std::atol(slow->value.c_str())));
}

// SIGUSR1 is blocked from the start (main), so that a release sent early waits for its reply.
void CameraSimulator::waitIfHeld(const std::string& word)
{
    if (!m_faults.find("hold", word))
        return;
    sigset_t release;
    sigemptyset(&release);
    sigaddset(&release, SIGUSR1);
    int received = 0;
    // sigwait returns nonzero only when it fails, so the loop repeats until a SIGUSR1 is actually
    // taken.
    while (sigwait(&release, &received) != 0) {
    }
}

bool CameraSimulator::sendBytes(const char* bytes, std::size_t length)
{
    // Loops over partial writes and retries on EINTR; a zero or failed write returns false, which
    // no caller here checks.
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t put = ::write(m_fd, bytes + sent, length - sent);
        if (put > 0)
            sent += static_cast<std::size_t>(put);
        else if (put < 0 && errno == EINTR)
            continue;
        else
            return false;
    }
    return true;
}

void CameraSimulator::replyStatus(const std::string& word, int status)
{
    // A garbage fault replaces the status line with fixed bytes, and reply then sends no data
    // line.
    if (m_faults.find("garbage", word)) {
        const char garbage[] = "\x01\xfe#?\r\n";
        sendBytes(garbage, sizeof garbage - 1);
        return;
    }
    const std::string line = std::to_string(status) + lineEnd;
    sendBytes(line.data(), line.size());
}

void CameraSimulator::reply(const std::string& word, int status, const std::string& dataLine)
{
    // The status line always goes first; a data line follows only for status 0.
    replyStatus(word, status);
    if (status != 0 || m_faults.find("garbage", word))
        return;
    std::string line;
    // longline sends 300000 'A' bytes as one line; truncated sends the first half of the data with
    // no line end, so that line never ends.
    if (m_faults.find("longline", word))
        line = std::string(300000, 'A') + lineEnd;
    else if (m_faults.find("truncated", word))
        line = dataLine.substr(0, dataLine.size() / 2);
    else
        line = dataLine + lineEnd;
    sendBytes(line.data(), line.size());
}

void CameraSimulator::changeDirectory(const Args& args)
{
    // A failed change answers status 2 and keeps the current directory.
    const std::string path = args.empty() ? std::string() : args[0];
    if (!m_card.findFolder(path)) {
        replyStatus("FCHD", 2);
        return;
    }
    m_currentDir = path;
    reply("FCHD", 0, "0");
}

// Type 1 marks a folder and 0 a file.
std::string CameraSimulator::listingLine(const std::string& name, int type, std::int64_t size) const
{
    return name + "," + std::to_string(type) + "," + std::to_string(size) + lineEnd;
}

// Each hostile fault value adds one name with dot-dot, a path separator or a control character.
// Unknown values add nothing, and a value given twice is listed twice.
std::vector<std::string> CameraSimulator::hostileNames() const
{
    std::vector<std::string> names;
    for (const auto& fault : m_faults.all()) {
        if (fault.kind != "hostile")
            continue;
        if (fault.value == "dotdot")
            names.push_back("..");
        else if (fault.value == "slash")
            names.push_back("a/b.SIT");
        else if (fault.value == "backslash")
            names.push_back("a\\b.SIT");
        else if (fault.value == "cr")
            names.push_back("x\ry.SIT");
        else if (fault.value == "lf")
            names.push_back("x\ny.SIT");
        else if (fault.value == "control")
            names.push_back("x\a.SIT");
    }
    return names;
}

void CameraSimulator::listDirectory(const Args& args)
{
    // No argument means "0", the current directory; "1" always answers as a missing folder, and
    // any other argument is taken as a path.
    const std::string arg = args.empty() ? std::string("0") : args[0];
    const std::string path = arg == "0" ? m_currentDir : arg;
    const SimFolder* folder = arg == "1" ? nullptr : m_card.findFolder(path);
    if (!folder) {
        // A missing folder still answers status 0, with -1 and a count of zero in the data line.
        reply("FRDI", 0, "-1," + path + ",0");
        return;
    }
    const bool isRoot = folder == &m_card.root();
    // Hostile names only appear when the card root is listed.
    const auto hostile = isRoot ? hostileNames() : std::vector<std::string>{};
    const std::size_t count = folder->folders.size() + folder->files.size() + hostile.size();
    // badcount announces two more entries than follow, so 3 real entries are announced as 5.
    const std::size_t announced = count + (m_faults.find("badcount", "FRDI") ? 2 : 0);
    const bool broken = m_faults.find("truncated", "FRDI") || m_faults.find("longline", "FRDI") ||
                        m_faults.find("garbage", "FRDI");
    // The header "0,path,count" goes first; then each entry follows as its own CR LF line, all in
    // one write.
    reply("FRDI", 0, "0," + path + "," + std::to_string(announced));
    // After a broken header, no entries are sent at all.
    if (broken)
        return;
    const SimFault* bigger = m_faults.find("biggersize", "FRDI");
    // biggersize with no value adds 1000 to every listed file size, and a value adds that many
    // instead; folders and hostile names keep their sizes.
    const std::int64_t extra = !bigger ? 0 : bigger->value.empty() ? 1000 : std::atoll(bigger->value.c_str());
    std::string lines;
    for (const auto& child : folder->folders)
        lines += listingLine(child.name, 1, 0);
    for (const auto& file : folder->files)
        lines += listingLine(file.name, 0, file.size + extra);
    for (const auto& name : hostile)
        lines += listingLine(name, 0, 10);
    sendBytes(lines.data(), lines.size());
}

void CameraSimulator::openFile(const Args& args)
{
    // Any open file is closed first, so a failed open leaves nothing open and answers status 2.
    closeFile();
    const std::string path = args.empty() ? std::string() : args[0];
    const SimFile* file = m_card.findFile(path);
    if (!file) {
        replyStatus("FOPN", 2);
        return;
    }
    m_openFile = file;
    m_openPath = path;
    m_openPosition = 0;
    // The state file is updated before the reply goes out.
    recordOpenFile();
    // A file with no source path keeps m_openFd at -1, and its reads then send bytes that are all
    // zero.
    if (!file->sourcePath.empty())
        m_openFd = ::open(file->sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    // The reply carries the file's modification time in camera form.
    reply("FOPN", 0, "0," + cameraTime(file->modified));
}

void CameraSimulator::closeFile()
{
    if (m_openFd >= 0)
        ::close(m_openFd);
    m_openFd = -1;
    // Only the close of an open file rewrites the state file, to the now empty path.
    const bool wasOpen = m_openFile != nullptr;
    m_openFile = nullptr;
    m_openPath.clear();
    if (wasOpen)
        recordOpenFile();
}

void CameraSimulator::recordOpenFile()
{
    m_state.replace(m_openPath);
}

void CameraSimulator::readFileData(const Args& args)
{
    if (!m_openFile) {
        replyStatus("FRDD", 3);
        return;
    }
    // A negative or missing size counts as 0.
    const long asked = std::max(0L, argumentNumber(args, 0, 0));
    if (m_faults.find("zerochunk", "FRDD")) {
        // zerochunk answers an empty chunk that is not the last, and it leaves the read position
        // alone.
        reply("FRDD", 0, "0,0,0");
        return;
    }
    std::int64_t actualSize = m_openFile->size;
    // Size 100, position 60 and 64 asked give remaining 40 and count 40. The position becomes 100,
    // and the reply is "0,1,40" followed by 40 bytes.
    std::int64_t remaining = std::max<std::int64_t>(0, actualSize - m_openPosition);
    std::int64_t count = std::min<std::int64_t>(asked, remaining);
    // shortchunk caps the count at its value, but never below 1, so a non-numeric value still
    // allows one byte.
    if (const SimFault* shortChunk = m_faults.find("shortchunk", "FRDD"))
        count = std::min<std::int64_t>(count, std::max(1L, std::atol(shortChunk->value.c_str())));
    // overrun sends 512 bytes more than asked, whatever remains; the position moves past the end
    // of the file and the extra bytes are zero.
    if (m_faults.find("overrun", "FRDD"))
        count = asked + 512;
    std::vector<char> data(static_cast<std::size_t>(count), 0);
    if (m_openFd >= 0 && count > 0) {
        // At most the remaining bytes are read; whatever pread leaves unfilled stays zero.
        const ssize_t got = ::pread(m_openFd, data.data(), static_cast<std::size_t>(std::min(count, remaining)),
                                    m_openPosition);
        (void)got;
    }
    m_openPosition += count;
    // The last flag is 1 once the position reaches or passes the file size.
    const bool last = m_openPosition >= actualSize;
    reply("FRDD", 0, std::string("0,") + (last ? "1" : "0") + "," + std::to_string(count));
    if (m_faults.find("disconnect", "FRDD")) {
        // Sends half of the announced data, then hangs up the terminal; m_hungUp stops serve.
        sendBytes(data.data(), data.size() / 2);
        m_hungUp = true;
        m_terminal->hangUp();
        return;
    }
    sendBytes(data.data(), data.size());
}

void CameraSimulator::dumpCard()
{
    // Sends the total byte count as a data line, then every file's bytes back to back with no
    // separators; a file without a readable source is sent as zeros of its size.
    const auto files = m_card.allFiles();
    std::int64_t total = 0;
    for (const auto* file : files)
        total += file->size;
    reply("XDMP", 0, std::to_string(total));
    std::vector<char> data;
    for (const auto* file : files) {
        data.assign(static_cast<std::size_t>(file->size), 0);
        const int fd = file->sourcePath.empty() ? -1 : ::open(file->sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const ssize_t got = ::pread(fd, data.data(), data.size(), 0);
            (void)got;
            ::close(fd);
        }
        sendBytes(data.data(), data.size());
    }
}

void CameraSimulator::sendCameraBlock()
{
    // After the status line come 1024 raw bytes, with no data line and no line end.
    replyStatus("RCNB", 0);
    unsigned char block[1024] = {};
    // The block starts with the four characters SIT1. The rest holds big-endian words and 16.16
    // values, with -20.0 and 250.0 at offsets 26 and 30, and all other bytes zero.
    block[0] = 'S';
    block[1] = 'I';
    block[2] = 'T';
    block[3] = '1';
    putWord(block, 24, 7);
    putFixed(block, 26, -20.0);
    putFixed(block, 30, 250.0);
    putFixed(block, 68, 25.0);
    putFixed(block, 72, 2.5);
    putWord(block, 92, 5);
    putWord(block, 94, 12);
    putWord(block, 96, 31);
    sendBytes(reinterpret_cast<const char*>(block), sizeof block);
}
