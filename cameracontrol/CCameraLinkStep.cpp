// Keeping the line in step with the camera. After a refused reply, or one that did not come
// in time, what the camera still sends could be taken for the answer to the next command.
// The link therefore trusts no reply until it has seen the answer to a question of its own
// whose reply no other command of the link can give: a full status report.

#include "cameracontrol/CCameraLink.h"

#include "cameracontrol/CameraResult.h"

#include <string_view>

namespace {

constexpr char statusReportRequest[] = "RSTS 0\r\n";
constexpr int statusReportFields = 11;

// A plain decimal number: an optional sign, digits, an optional point with digits.
bool isNumber(std::string_view text)
{
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The data line of a full status report: eleven numbers and the line end. No other reply the
// link asks for has eleven fields, so a late reply cannot pass for it.
bool isStatusReport(std::string_view line)
{
    if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n")
        return false;
    line.remove_suffix(2);
    int fields = 0;
    for (;;) {
        const auto comma = line.find(',');
        if (!isNumber(line.substr(0, comma)) || ++fields > statusReportFields)
            return false;
        if (comma == std::string_view::npos)
            return fields == statusReportFields;
        line.remove_prefix(comma + 1);
    }
}

} // namespace

// Asks for a status report (once, until it has come back) and reads lines until it arrives;
// the camera answers in order, so whatever came before it belonged to earlier commands. A
// read that fails ends the attempt: the command is not sent, and the next one waits on for
// the same report, so no second report is ever in flight.
std::int32_t CCameraLink::BringLineInStep()
{
    if (!m_stepReportAsked) {
        if (!DrainLine())
            return CameraResult::StatusNotReceived;
        if (CameraResult::failed(WriteBytes(statusReportRequest, sizeof statusReportRequest - 1)))
            return CameraResult::WriteFailed;
        m_stepReportAsked = true;
    }
    std::int64_t skipped = 0;
    for (;;) {
        int received = 0;
        if (ReadLine(m_reply.get(), BufferSize - 1, &received) == 0)
            return CameraResult::StatusNotReceived;
        if (isStatusReport(std::string_view(m_reply.get(), static_cast<std::size_t>(received))))
            break;
        skipped += received;
        if (skipped > MaxDiscardedRaw)
            return CameraResult::StatusNotReceived;
    }
    m_stepReportAsked = false;
    m_outOfStep = false;
    return 0;
}

// Drops what the camera still sends after a refused or late reply, until the line has been
// quiet for a moment; false when it never went quiet. The library's own drain is used where
// it has one; otherwise reads that fail after the library's time-out mark the quiet line.
bool CCameraLink::DrainLine()
{
    int discarded = 0;
    if (m_pfnDrain)
        return m_pfnDrain(m_handle, DrainQuietMs, &discarded) != 0;
    constexpr int slice = 4096;
    std::int64_t total = 0;
    int received = 0;
    while (total < MaxDiscardedRaw && ReadBytes(m_reply.get(), slice, &received) != 0)
        total += slice;
    return total < MaxDiscardedRaw;
}
