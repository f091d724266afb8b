// Command lines, replies, fields and the transport's read and write wrappers.

#include "cameracontrol/CCameraLink.h"

#include "cameracontrol/CameraName.h"
#include "cameracontrol/CameraResult.h"
#include "cameracontrol/ReplyNumber.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

namespace {

// This delimiter is handed to the transport's read. ReadLine still checks that each line really
// ends with it.
constexpr char delimiter[] = "\r\n";
constexpr double absentReal = 18446744073709551616.0; // 2 to the power 64

// The leading integer of a text, as the camera's numbers are read: leading blanks, an
// optional sign, digits; the value is clamped to 32 bits. *found tells whether any digit
// was there.
std::int32_t leadingInt(const char* text, bool* found = nullptr)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // The accumulation is capped at 2^40 so long digit runs cannot overflow, and the final clamp
    // maps the value to 32 bits. So "  -99999999999" gives INT_MIN, "12ab" gives 12, and "abc"
    // gives 0 with *found false.
    long long value = 0;
    bool digits = false;
    for (; *text >= '0' && *text <= '9'; ++text) {
        digits = true;
        value = std::min<long long>(value * 10 + (*text - '0'), 1LL << 40);
    }
    if (found)
        *found = digits;
    if (negative)
        value = -value;
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double leadingReal(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    // std::from_chars rejects a leading '+', so it is skipped here. from_chars also ignores the
    // locale: "+2.5" reads as 2.5, and text without a number reads as 0.0.
    if (*text == '+')
        ++text;
    double value = 0.0;
    const auto result = std::from_chars(text, text + std::strlen(text), value);
    return result.ec == std::errc() ? value : 0.0;
}

} // namespace

std::int32_t CCameraLink::BeginCommand(std::uint32_t bit, std::uint32_t tolerated)
{
    // Only the low 16 bits of m_busy count, and bits in `tolerated` are ignored. On refusal no bit
    // is set and no wait cursor is begun, so EndCommand pairs only with a successful BeginCommand.
    if (m_busy & 0xFFFFu & ~tolerated)
        return CameraResult::Busy;
    m_busy |= bit;
    m_host->beginWaitCursor();
    return 0;
}

void CCameraLink::EndCommand(std::uint32_t bit)
{
    m_busy &= ~bit;
    m_host->endWaitCursor();
}

std::int32_t CCameraLink::AddText(int part, const char* text, int length)
{
    if (!m_command)
        return CameraResult::NoMemory;
    if (!text)
        text = "";
    if (length <= 0)
        length = static_cast<int>(std::strlen(text));
    // A text that would end the line early or split an argument never reaches the camera.
    if (!CameraName::isCommandSafe(std::string_view(text, static_cast<std::size_t>(length))))
        return CameraResult::BadPath;
    // Part 0 starts a new line. Only bytes up to the high-water mark m_commandUsed are cleared,
    // which covers the previous line's CR LF and trailing NULs.
    if (part <= 0) {
        m_commandLength = 0;
        // The rest of the line area is still zero from the last clearing.
        std::memset(m_command.get(), 0, static_cast<std::size_t>(std::min(m_commandUsed, LineArea)));
        m_commandUsed = 0;
        if (length >= LineArea)
            return CameraResult::LineTooLong;
    } else {
        // Part 1 is joined with a space and any higher part with a comma, so "SPAN", "1.0" and
        // "2.0" build "SPAN 1.0,2.0". The + 1 makes room for that separator.
        if (m_commandLength + length + 1 >= LineArea)
            return CameraResult::LineTooLong;
        m_command[m_commandLength++] = part == 1 ? ' ' : ',';
    }
    std::memcpy(m_command.get() + m_commandLength, text, static_cast<std::size_t>(length));
    m_commandLength += length;
    // m_commandUsed only grows until the next part 0 clears the line.
    m_commandUsed = std::max(m_commandUsed, m_commandLength);
    return 0;
}

std::int32_t CCameraLink::AddInt(int part, int value)
{
    char scratch[16];
    const auto end = std::to_chars(scratch, scratch + sizeof scratch, value).ptr;
    return AddText(part, scratch, static_cast<int>(end - scratch));
}

// Reals always go out with "." as the decimal point, whatever the host's locale.
std::int32_t CCameraLink::AddReal(int part, double value, int digits)
{
    char scratch[32];
    // The digit count is clamped to 0 to 10 and the value is written in fixed notation, so 12.34
    // with one digit gives "12.3". A value too long for the 32-byte scratch fails with
    // LineTooLong.
    const auto result = std::to_chars(scratch, scratch + sizeof scratch, value,
                                      std::chars_format::fixed, std::clamp(digits, 0, 10));
    if (result.ec != std::errc())
        return CameraResult::LineTooLong;
    return AddText(part, scratch, static_cast<int>(result.ptr - scratch));
}

std::int32_t CCameraLink::SendCommand()
{
    // A link marked out of step is first brought back in step. A nonzero answer from
    // BringLineInStep is returned, and nothing is sent.
    if (m_outOfStep) {
        if (const std::int32_t refused = BringLineInStep())
            return refused;
    }
    m_commandUsed = std::max(m_commandUsed, m_commandLength + 4); // the line end and two NULs
    // SendLine appends CR LF and two NULs after the text, but only the text and CR LF are written.
    return SendLine(m_command.get(), m_commandLength);
}

std::int32_t CCameraLink::SendLine(char* line, int length)
{
    if (!line || length < 0 || length >= LineArea)
        return CameraResult::WriteFailed;
    line[length] = '\r';
    line[length + 1] = '\n';
    line[length + 2] = '\0';
    line[length + 3] = '\0';
    return WriteBytes(line, length + 2);
}

std::int32_t CCameraLink::WriteBytes(const char* bytes, int length)
{
    if (!m_pfnWrite)
        return CameraResult::WriteFailed;
    int written = 0;
    // The write callback answers 0 on failure. On success the result is the byte count the
    // callback reported, not 0, which is why callers test it with failed().
    if (m_pfnWrite(m_handle, bytes, length, &written, 0) == 0)
        return CameraResult::WriteFailed;
    return written;
}

std::int32_t CCameraLink::WriteRaw(const char* bytes, int length)
{
    return WriteBytes(bytes, length);
}

// One line into a buffer of `capacity` bytes; the line must end with CR LF.
int CCameraLink::ReadLine(char* buffer, int capacity, int* received)
{
    *received = 0;
    if (!m_pfnReadforDelimiter)
        return 0;
    int count = 0;
    if (m_pfnReadforDelimiter(m_handle, buffer, delimiter, 2, &count, capacity) == 0)
        return 0;
    // The line is accepted only when at least the two delimiter bytes arrived within capacity and
    // the line ends in CR LF. On any failure *received stays 0.
    if (count < 2 || count > capacity || buffer[count - 2] != '\r' || buffer[count - 1] != '\n')
        return 0;
    *received = count;
    return 1;
}

int CCameraLink::ReadBytes(char* buffer, int length, int* received)
{
    *received = 0;
    if (!m_pfnRead)
        return 0;
    return m_pfnRead(m_handle, buffer, length, received, 0);
}

std::int32_t CCameraLink::ReadRaw(char* buffer, int length)
{
    int received = 0;
    // A short or failed read leaves the stream position unknown, so the link is marked out of
    // step.
    if (length < 0 || ReadBytes(buffer, length, &received) == 0 || received != length) {
        MarkOutOfStep();
        return CameraResult::RawNotReceived;
    }
    return received;
}

std::int32_t CCameraLink::DiscardRaw(std::int32_t length)
{
    // Lengths above MaxDiscardedRaw are refused without reading anything, and the link is marked
    // out of step.
    if (length < 0 || length > MaxDiscardedRaw) {
        MarkOutOfStep();
        return CameraResult::RawNotReceived;
    }
    for (std::int32_t left = length; left > 0;) {
        const std::int32_t slice = std::min(left, static_cast<std::int32_t>(MaxChunk));
        // Each slice lands in the reply buffer, overwriting the text that the last reply's fields
        // point into.
        if (CameraResult::failed(ReadRaw(m_reply.get(), slice)))
            return CameraResult::RawNotReceived;
        left -= slice;
    }
    return length;
}

void* CCameraLink::GetDataBuffer(int* count)
{
    *count = 0;
    return m_pfnGetBuffer ? m_pfnGetBuffer(m_handle, count) : nullptr;
}

std::int32_t CCameraLink::ReadReply(int n, int h, int c, int r, int t)
{
    // All reply state is reset first, so after any failure FieldInt and FieldReal report every
    // field as absent.
    m_lastStatus = 0;
    m_fieldCount = 0;
    m_replyLength = 0;
    std::memset(m_fieldOffsets, 0, sizeof m_fieldOffsets);
    std::memset(m_statusLine, 0, sizeof m_statusLine);
    int received = 0;
    // One byte is kept for the terminating NUL.
    if (ReadLine(m_statusLine, StatusLineSize - 1, &received) == 0) {
        MarkOutOfStep();
        return CameraResult::StatusNotReceived;
    }
    // ReadLine guarantees at least CR LF, so received - 2 is the CR and cutting there strips the
    // line end: "0\r\n" leaves "0".
    m_statusLine[received] = '\0';
    m_statusLine[received - 2] = '\0';
    bool hasNumber = false;
    m_lastStatus = leadingInt(m_statusLine, &hasNumber);
    // An empty status line counts as 0; any other line must start with a number, so that
    // noise on the line never passes for success.
    if (!hasNumber && m_statusLine[0] != '\0') {
        m_lastStatus = 0;
        MarkOutOfStep();
        return CameraResult::StatusNotReceived;
    }
    // A nonzero status becomes a camera status result, and no data line is read.
    if (m_lastStatus != 0)
        return CameraResult::cameraStatus(m_lastStatus);
    return ReadDataLine(n, h, c, r, t);
}

std::int32_t CCameraLink::ReadDataLine(int n, int h, int c, int r, int t)
{
    // An n of 0 means the command answers with the status line only.
    if (n == 0)
        return 0;
    int received = 0;
    if (ReadLine(m_reply.get(), BufferSize - 1, &received) == 0) {
        m_replyLength = 0;
        MarkOutOfStep();
        return CameraResult::DataNotReceived;
    }
    m_reply[received] = '\0';
    m_replyLength = received;
    // A negative h selects a plain split into at most n fields. Otherwise the line is split into
    // header fields followed by records.
    return h < 0 ? SplitPlain(n, t, received) : SplitRecords(h, c, r, t, received);
}

std::int32_t CCameraLink::SplitPlain(int n, int t, int received)
{
    n = std::min(n, MaxFields);
    char* reply = m_reply.get();
    m_fieldCount = 0;
    int start = 0;
    // Fields end at a comma or at the CR. A t of 1 NUL-terminates each field, while a t of 0
    // leaves commas in place, so a field's text runs on to the line end.
    while (m_fieldCount < n) {
        int at = start;
        while (at < received && reply[at] != ',' && reply[at] != '\r')
            ++at;
        if (at >= received)
            break;
        const bool lineEnd = reply[at] == '\r';
        if (lineEnd || t == 1)
            reply[at] = '\0';
        m_fieldOffsets[m_fieldCount++] = start;
        start = at + 1;
        // After the last field, the position following the CR, where the LF stands, is stored;
        // ReplyHasShape relies on this. For "5,7\r\n" the offsets are 0, 2 and 4.
        if (lineEnd) {
            m_fieldOffsets[m_fieldCount] = start;
            break;
        }
    }
    return m_fieldCount;
}

std::int32_t CCameraLink::SplitRecords(int h, int c, int r, int t, int received)
{
    char* reply = m_reply.get();
    m_fieldCount = 0;
    int at = 0;
    bool lineEnded = false;
    // Finds the end of the field that starts at `at`; false at the end of the line.
    auto nextSeparator = [&](int from) {
        while (from < received && reply[from] != ',' && reply[from] != '\r' && reply[from] != '\0')
            ++from;
        return from;
    };

    // Header fields are NUL-terminated whatever t is. The loop stops after h fields, at MaxFields,
    // or at the line end.
    while (m_fieldCount < h && m_fieldCount < MaxFields && !lineEnded) {
        const int end = nextSeparator(at);
        if (end >= received || reply[end] == '\0') {
            lineEnded = true;
            break;
        }
        lineEnded = reply[end] == '\r';
        reply[end] = '\0';
        m_fieldOffsets[m_fieldCount] = at;
        ++m_fieldCount;
        at = end + 1;
        m_fieldOffsets[m_fieldCount] = at;
    }
    const auto broken = [&] {
        // The failure code carries the number of fields split so far in its low bits.
        return CameraResult::code(0xA0800000u | static_cast<std::uint32_t>(m_fieldCount));
    };
    // The count field must be one of the header fields already split, each record needs at least
    // one field, and all h header fields must be present.
    if (c < 0 || c >= m_fieldCount || r <= 0 || m_fieldCount < h)
        return broken();
    const std::int32_t records = FieldInt(c);
    // A count of zero or below, including the -1 of an absent field, ends the split with only the
    // header fields.
    if (records <= 0)
        return m_fieldCount;

    for (std::int32_t record = 0; record < records; ++record) {
        int found = 0;
        while (found < r && !lineEnded) {
            const int slot = m_fieldCount + found;
            if (slot >= MaxFields)
                return broken(); // more fields than the reply state can hold
            const int end = nextSeparator(at);
            if (end >= received || reply[end] == '\0') {
                lineEnded = true;
                break;
            }
            lineEnded = reply[end] == '\r';
            if (lineEnded || t == 1)
                reply[end] = '\0';
            m_fieldOffsets[slot] = at;
            at = end + 1;
            m_fieldOffsets[slot + 1] = at;
            ++found;
        }
        if (found == r)
            m_fieldCount += r;
        // A record cut short, or a line ending before the counted records, fails. Only a line that
        // ends exactly with the last complete record succeeds.
        if (lineEnded || found < r)
            return record + 1 == records && found == r ? m_fieldCount : broken();
    }
    return m_fieldCount; // the rest of the line, if any, is ignored
}

bool CCameraLink::ReplyHasShape(int fields, std::initializer_list<int> numbers)
{
    // After the last field of a line the split stores where the line feed stands.
    bool fits = m_fieldCount == fields && fields > 0 && m_replyLength >= 2 &&
                m_fieldOffsets[fields] == m_replyLength - 1;
    // Each listed field must also be a whole number in int range by ReplyNumber::whole. Any
    // mismatch marks the link out of step.
    for (const int i : numbers)
        fits = fits && i < m_fieldCount && ReplyNumber::whole(FieldText(i), INT_MIN, INT_MAX);
    if (!fits)
        MarkOutOfStep();
    return fits;
}

const char* CCameraLink::FieldText(int i) const
{
    // An out-of-range index gives an empty string rather than null, so the result can go straight
    // to string functions.
    if (i < 0 || i >= m_fieldCount)
        return "";
    return m_reply.get() + m_fieldOffsets[i];
}

// A field beyond those the last reply carried is absent: -1 as an integer, 2^64 as a real.
std::int32_t CCameraLink::FieldInt(int i) const
{
    // An entry whose start offset equals the next stored offset counts as absent, as does any
    // index the last reply did not split.
    if (i < 0 || i >= m_fieldCount || m_fieldOffsets[i] == m_fieldOffsets[i + 1])
        return -1;
    return leadingInt(FieldText(i));
}

double CCameraLink::FieldReal(int i) const
{
    if (i < 0 || i >= m_fieldCount || m_fieldOffsets[i] == m_fieldOffsets[i + 1])
        return absentReal;
    return leadingReal(FieldText(i));
}

std::int32_t CCameraLink::BuildAndSend(const char* word, const std::vector<std::string>& args)
{
    std::int32_t result = AddText(0, word, 0);
    // The first argument is joined with a space and each later one with a comma, so "TIMS" with
    // six values becomes "TIMS a,b,c,d,e,f". The first failing part stops the build.
    for (std::size_t i = 0; i < args.size() && !CameraResult::failed(result); ++i)
        result = AddText(static_cast<int>(i) + 1, args[i].c_str(), static_cast<int>(args[i].size()));
    if (!CameraResult::failed(result))
        result = SendCommand();
    return result;
}

std::int32_t CCameraLink::SimpleCommand(const char* word, const std::vector<std::string>& args,
                                        int fields)
{
    // `fields` is the number of data fields expected after the status line: 0 reads the status
    // line only. The trailing 1 NUL-terminates each field.
    return InFrame(BusyCommand, 0, [&] {
        const std::int32_t sent = BuildAndSend(word, args);
        return CameraResult::failed(sent) ? sent : ReadReply(fields, -1, 0, 0, 1);
    });
}
