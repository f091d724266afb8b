// The camera command set: the greeting's commands, status queries, parameter table,
// camera block and image downloads.

#include "cameracontrol/CCameraLink.h"

#include "cameracontrol/CameraResult.h"
#include "cameracontrol/LocalFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using CameraResult::failed;

// Gives the decimal text of a command argument, keeping the sign: -5 becomes "-5".
std::string integer(int value)
{
    return std::to_string(value);
}

// Treats the byte at `at` as the high byte and the byte at `at + 1` as the low byte, so 0x01 0x2C
// gives 300. The caller must keep `at + 1` inside the block.
std::uint32_t bigEndian16(const unsigned char* block, int at)
{
    return (static_cast<std::uint32_t>(block[at]) << 8) | block[at + 1];
}

// Signed 16-bit whole part plus the unsigned 16-bit fraction over 65536.
double fixedPoint(const unsigned char* block, int at)
{
    // The cast makes the whole part signed. Bytes FF FE 80 00 give -2 + 32768 / 65536 = -1.5
    // rather than 65534.5.
    const auto whole = static_cast<std::int16_t>(bigEndian16(block, at));
    return whole + bigEndian16(block, at + 2) / 65536.0;
}

// This is the total that ReadImageChunk counts towards after StartImageRead: 320 * 240 * 2 =
// 153600 bytes.
constexpr int imageBytes = 320 * 240 * 2;
// SaveImageFile copies this many bytes from the transport buffer. It then writes imageFilePadding
// zero bytes after them.
constexpr int imageFileData = 155664;
constexpr int imageFilePadding = 496;

} // namespace

// Bit 0 of m_cameraFlags records that the camera runs. AutoAdjust and SetFocus refuse with
// NeedsLive while the bit is clear. ReadStatus and item 1 of QueryStatusItem also set or clear it.
std::int32_t CCameraLink::Run()
{
    std::int32_t result = SimpleCommand("RUNS", {}, 0);
    if (result == CameraResult::cameraStatus(3))
        result = 0; // the camera already runs
    if (!failed(result))
        m_cameraFlags |= 1u;
    return result;
}

std::int32_t CCameraLink::Freeze()
{
    // Camera status 3 is taken as success here too. Clearing bit 0 makes the live-only commands
    // refuse until Run or a status read sets the bit again.
    std::int32_t result = SimpleCommand("FRZE", {}, 0);
    if (result == CameraResult::cameraStatus(3))
        result = 0;
    if (!failed(result))
        m_cameraFlags &= ~1u;
    return result;
}

std::int32_t CCameraLink::SetImageMode(int mode)
{
    // While Unsupported() reports failure, the "IMGM" line is never sent and m_imgmValue keeps its
    // value.
    const std::int32_t prepared = Unsupported(); // a setting this link does not provide
    if (failed(prepared))
        return prepared;
    const std::int32_t result = SimpleCommand("IMGM", {integer(mode)}, 0);
    if (!failed(result))
        m_imgmValue = mode;
    return result;
}

std::int32_t CCameraLink::AutoAdjust()
{
    // Only the cached bit 0 is tested. No status is read from the camera first.
    if (!(m_cameraFlags & 1u))
        return CameraResult::NeedsLive;
    return SimpleCommand("AUTO", {}, 0);
}

std::int32_t CCameraLink::SetLevel(double level)
{
    // The comparison is exact: a cached value equal to the request sends nothing and answers 0.
    // ReadStatus, QueryStatusItem item 3 and ReadCameraBlock also overwrite m_level.
    if (level == m_level)
        return 0;
    const std::int32_t result = InFrame(BusyCommand, 0, [&] {
        std::int32_t step = AddText(0, "LVLS", 0);
        if (!failed(step))
            step = AddReal(1, level, 1);
        if (!failed(step))
            step = SendCommand();
        return failed(step) ? step : ReadReply(0, -1, 0, 0, 1);
    });
    if (!failed(result))
        m_level = level;
    return result;
}

std::int32_t CCameraLink::SetSensitivity(int step)
{
    // ReadCameraBlock leaves m_sensIndex at -1, so after it every step except -1 is sent.
    if (step == m_sensIndex)
        return 0;
    const std::int32_t result = SimpleCommand("SENS", {integer(step)}, 0);
    if (!failed(result)) {
        m_sensIndex = step;
        // m_sensValue is reset whenever the index changes, here and in each status read.
        m_sensValue = 0.0;
    }
    return result;
}

std::int32_t CCameraLink::SetFocus(int value)
{
    if (!(m_cameraFlags & 1u))
        return CameraResult::NeedsLive;
    if (value == m_fcusValue)
        return 0;
    const std::int32_t result = SimpleCommand("FCUS", {integer(value)}, 0);
    if (!failed(result))
        m_fcusValue = value;
    return result;
}

std::int32_t CCameraLink::SetEvents(const CameraEvents& events)
{
    std::vector<std::string> args;
    // The camera takes eleven arguments in this order. At indexes 3, 6, 9 and 10 only an exact 1
    // goes out as 1, and any other value, such as 2 or -1, goes out as 0. The other indexes pass
    // through unchanged.
    for (int i = 0; i < 11; ++i) {
        const bool flag = i == 3 || i == 6 || i == 9 || i == 10;
        const int value = flag ? (events.values[i] == 1 ? 1 : 0) : events.values[i];
        args.push_back(integer(value));
    }
    return SimpleCommand("EVTS", args, 0);
}

std::int32_t CCameraLink::WriteMemo(const char* text)
{
    // The leading "1" is a fixed first argument. A null text is sent as an empty second argument.
    return SimpleCommand("MEMO", {"1", text ? text : ""}, 0);
}

std::int32_t CCameraLink::SetTime(int a, int b, int c, int d, int e, int f)
{
    // The six values go out in argument order as "TIMS a,b,c,d,e,f", with no range check here.
    return SimpleCommand("TIMS", {integer(a), integer(b), integer(c), integer(d), integer(e), integer(f)}, 0);
}

std::int32_t CCameraLink::SetSpan(double first, double second)
{
    return InFrame(BusyCommand, 0, [&] {
        std::int32_t step = AddText(0, "SPAN", 0);
        if (!failed(step))
            step = AddReal(1, first, 1);
        if (!failed(step))
            step = AddReal(2, second, 1);
        if (!failed(step))
            step = SendCommand();
        if (failed(step))
            return step;
        // The first argument becomes the upper end and the second the lower end. No ordering
        // between the two is checked.
        m_rangeHigh = first; // kept once the line went out, whatever the reply
        m_rangeLow = second;
        return ReadReply(0, -1, 0, 0, 1);
    });
}

std::int32_t CCameraLink::ReadTime(int* a, int* b, int* c, int* d, int* e, int* f)
{
    // Six data fields are split from the reply. A reply carrying fewer leaves the missing outputs
    // at -1, since FieldInt reports an absent field that way.
    const std::int32_t result = SimpleCommand("RTIM", {}, 6);
    if (failed(result))
        return result;
    int* targets[] = {a, b, c, d, e, f};
    for (int i = 0; i < 6; ++i)
        if (targets[i])
            *targets[i] = FieldInt(i);
    return result;
}

std::int32_t CCameraLink::ReadStatus()
{
    // Argument "0" asks for the full status, and fields 0 to 10 refresh the cache in order. Field
    // 0 equal to 0 sets bit 0; any other value clears it, including the -1 of an absent field.
    const std::int32_t result = SimpleCommand("RSTS", {"0"}, 11);
    if (failed(result))
        return result;
    if (FieldInt(0) == 0)
        m_cameraFlags |= 1u;
    else
        m_cameraFlags &= ~1u;
    m_statusItem1 = FieldInt(1);
    m_level = FieldReal(2);
    m_sensIndex = FieldInt(3);
    m_sensValue = 0.0;
    m_statusItem4 = FieldReal(4);
    m_fcusValue = FieldInt(5);
    m_imgmValue = FieldInt(6);
    m_statusItem7 = FieldInt(7);
    m_statusItem8 = FieldInt(8);
    m_statusItem9 = FieldInt(9);
    m_statusItem10 = FieldInt(10);
    return result;
}

// One "RSTS" item; its own result goes through `result`, the operation answers 0.
std::int32_t CCameraLink::QueryStatusItem(int item, std::int32_t* result)
{
    // Only the low 16 bits of m_busy count. Any bit set there, including BusyImageRead, refuses
    // before anything is sent.
    if (m_busy & 0xFFFFu)
        return CameraResult::Busy;
    const std::int32_t answer = SimpleCommand("RSTS", {integer(item)}, 1);
    if (result)
        *result = answer;
    // The operation answers 0 even when the camera refused, so a caller learns of the refusal only
    // through `result`.
    if (failed(answer))
        return 0;
    // Only items 1, 2, 3, 4 and 6 update cached state. Any other item is still sent and read, but
    // its field is dropped.
    switch (item) {
    case 1:
        if (FieldInt(0) == 0)
            m_cameraFlags |= 1u;
        else
            m_cameraFlags &= ~1u;
        break;
    case 2:
        m_statusItem1 = FieldInt(0);
        break;
    case 3:
        m_level = FieldReal(0);
        break;
    case 4:
        m_sensIndex = FieldInt(0);
        m_sensValue = 0.0;
        break;
    case 6:
        m_fcusValue = FieldInt(0);
        break;
    default:
        break;
    }
    return 0;
}

std::int32_t CCameraLink::ReadLiveState(std::int32_t* result)
{
    return QueryStatusItem(1, result);
}

std::int32_t CCameraLink::ReadStatusItem1(std::int32_t* result)
{
    return QueryStatusItem(2, result);
}

double CCameraLink::ReadLevel(std::int32_t* result)
{
    const std::int32_t answer = QueryStatusItem(3, result);
    // The value read is stored in m_level. The returned double is 0.0, or 0x80200000 as a double
    // when QueryStatusItem answered Busy.
    return answer == CameraResult::Busy ? static_cast<double>(0x80200000u) : 0.0;
}

std::int32_t CCameraLink::ReadSensitivity(std::int32_t* result)
{
    return QueryStatusItem(4, result);
}

std::int32_t CCameraLink::ReadFocus(std::int32_t* result)
{
    return QueryStatusItem(6, result);
}

std::int32_t CCameraLink::ReadVersion(char* text, int capacity)
{
    const std::int32_t result = InFrame(BusyCommand, 0, [&] {
        const std::int32_t sent = BuildAndSend("RVER", {});
        // The trailing 0 leaves commas in place, so field 0 runs from the start of the line to its
        // end.
        return failed(sent) ? sent : ReadReply(1, -1, 0, 0, 0);
    });
    if (failed(result) || !text || capacity <= 0)
        return result;
    const char* line = FieldText(0);
    // Copies the text up to the CR, but at most capacity - 1 bytes. For "V1.2,abc" and a capacity
    // of 8 the result is "V1.2,ab" plus a NUL.
    const std::size_t length = std::min<std::size_t>(std::strcspn(line, "\r"),
                                                     static_cast<std::size_t>(capacity - 1));
    std::memcpy(text, line, length);
    text[length] = '\0';
    return result;
}

std::int32_t CCameraLink::ReadParameterRows(int n)
{
    const std::int32_t result = InFrame(BusyCommand, 0, [&] {
        const std::int32_t sent = BuildAndSend("RMPA", {integer(n)});
        // Field 0 holds the row count, followed by rows of three fields each. A count of 2 needs 1
        // + 2 * 3 = 7 fields, or the split fails.
        return failed(sent) ? sent : ReadReply(31, 1, 0, 3, 1);
    });
    if (failed(result))
        return result;
    // Rows past m_rmpaRows stay zero, so a shorter reply never leaves rows from an earlier call
    // behind.
    std::memset(m_rmpaTable, 0, sizeof m_rmpaTable);
    // Rows beyond the table's eleven are not kept.
    m_rmpaRows = std::clamp(FieldInt(0), 0, ParameterTableRows);
    // Row k reads fields 1 + 3k, 2 + 3k and 3 + 3k, so row 1 uses fields 4, 5 and 6.
    for (int k = 0; k < m_rmpaRows; ++k) {
        m_rmpaTable[k].first = FieldInt(1 + 3 * k);
        m_rmpaTable[k].second = FieldInt(2 + 3 * k);
        m_rmpaTable[k].value = FieldReal(3 + 3 * k);
    }
    return result;
}

std::int32_t CCameraLink::ReadCameraBlock(CameraBlock* target)
{
    unsigned char block[1024];
    const std::int32_t result = InFrame(BusyCommand, 0, [&] {
        std::int32_t step = BuildAndSend("RCNB", {});
        if (!failed(step))
            step = ReadReply(0, -1, 0, 0, 1);
        // The 1024 raw bytes follow straight after a zero status line. A short read marks the link
        // out of step.
        if (!failed(step))
            step = ReadRaw(reinterpret_cast<char*>(block), sizeof block);
        return step;
    });
    if (failed(result))
        return result;
    CameraBlock own{};
    // With a null target the block is decoded into a local record, so the cached state below is
    // still refreshed.
    CameraBlock& record = target ? *target : own;
    // The first four bytes are copied as they stand, and no terminating NUL is added.
    std::memcpy(record.identifier, block, 4);
    record.item = static_cast<std::int32_t>(bigEndian16(block, 24));
    record.real1 = fixedPoint(block, 26);
    record.real2 = fixedPoint(block, 30);
    record.real3 = fixedPoint(block, 34);
    record.real4 = fixedPoint(block, 38);
    record.value1 = static_cast<std::int32_t>(bigEndian16(block, 44));
    record.value2 = static_cast<std::int32_t>(bigEndian16(block, 42));
    record.value3 = static_cast<std::int32_t>(bigEndian16(block, 46));
    record.real5 = fixedPoint(block, 48);
    record.real6 = fixedPoint(block, 72);
    record.value4 = static_cast<std::int32_t>(bigEndian16(block, 56));
    record.real7 = fixedPoint(block, 68);
    // This value is unsigned and scaled by 0.01, so raw 3000 gives 30.0.
    record.real8 = bigEndian16(block, 76) * 0.01;
    record.value5 = static_cast<std::int32_t>(bigEndian16(block, 84));
    // Only the year is offset, by 2000. Month through second are taken as stored.
    record.year = static_cast<std::int32_t>(bigEndian16(block, 92)) + 2000;
    record.month = static_cast<std::int32_t>(bigEndian16(block, 94));
    record.day = static_cast<std::int32_t>(bigEndian16(block, 96));
    record.hour = static_cast<std::int32_t>(bigEndian16(block, 98));
    record.minute = static_cast<std::int32_t>(bigEndian16(block, 100));
    record.second = static_cast<std::int32_t>(bigEndian16(block, 102));

    m_statusItem1 = record.item;
    m_displaySpan = record.real6;
    m_imgmValue = record.value4;
    m_level = record.real7;
    m_statusItem4 = record.real8;
    m_fcusValue = record.value5;
    m_sensValue = 0.0;
    // Setting -1 makes the next SetSensitivity send for any step except -1.
    m_sensIndex = -1;
    // The range spans four display spans either side of the level, clipped to real1 and real2.
    // Level 30, span 5, real1 0 and real2 100 give low 10 and high 50.
    m_rangeLow = std::max(m_level - 4 * m_displaySpan, record.real1);
    m_rangeHigh = std::min(m_level + 4 * m_displaySpan, record.real2);
    return result;
}

std::int32_t CCameraLink::StartImageRead(char* buffer)
{
    // BusyImageRead itself is tolerated, so a second StartImageRead while one is pending restarts
    // the byte count.
    if (m_busy & 0xFFFFu & ~BusyImageRead)
        return CameraResult::Busy;
    m_busy |= BusyImageRead; // held until the whole image was read or a chunk failed
    m_host->beginWaitCursor();
    std::int32_t result = BuildAndSend("DRDA", {});
    if (!failed(result))
        result = ReadReply(0, -1, 0, 0, 1);
    if (!failed(result)) {
        m_imagePending = 1;
        m_imageReceived = 0;
        m_imageTotal = imageBytes;
        // These first 1024 bytes go into `buffer` and are not added to m_imageReceived, so
        // ReadImageChunk still counts towards the full imageBytes.
        result = ReadRaw(buffer, 1024);
    }
    m_host->endWaitCursor();
    return result;
}

std::int32_t CCameraLink::ReadImageChunk(char* buffer, int length)
{
    if (!m_imagePending)
        return CameraResult::NoImagePending;
    if (m_busy & 0xFFFFu & ~BusyImageRead)
        return CameraResult::Busy;
    const std::int32_t result = ReadRaw(buffer, length);
    if (failed(result)) {
        m_busy &= ~BusyImageRead;
        return result;
    }
    // The requested length is counted, because ReadRaw fails unless exactly that many bytes
    // arrived. With 1024-byte chunks, the 150th call reaches 153600 and releases BusyImageRead.
    m_imageReceived += length;
    if (m_imageReceived >= m_imageTotal) {
        m_imagePending = 0;
        m_busy &= ~BusyImageRead;
    }
    return result;
}

std::int32_t CCameraLink::SaveAllData(const char* fileName)
{
    return InFrame(BusyCommand, 0, [&]() -> std::int32_t {
        // Written whole beside the target and renamed over it only when every block arrived.
        LocalFileWriter file(fileName ? fileName : "");
        // A null name still constructs the writer, with an empty name, but returns NotOpen before
        // any command is sent.
        if (!fileName || !file.begin())
            return CameraResult::NotOpen;
        std::int32_t result = 0;
        for (;;) {
            result = BuildAndSend("DRAL", {});
            if (!failed(result))
                result = ReadReply(2, -1, 0, 0, 1);
            if (failed(result))
                break;
            // Each "DRAL" reply carries two fields. Field 0 equals 1 on the final block, and field
            // 1 gives the byte count waiting in the transport's buffer.
            const std::int32_t last = FieldInt(0);
            const std::int32_t count = FieldInt(1);
            int available = 0;
            const void* data = GetDataBuffer(&available);
            // A block must be there as announced, and a block that is neither last nor
            // carries data would repeat forever.
            if (count < 0 || count > available || (count == 0 && last != 1)) {
                result = CameraResult::RawNotReceived;
                break;
            }
            if (count > 0 && !file.write(static_cast<const char*>(data), count)) {
                std::fprintf(stderr, "SaveAllData: %s\n", file.errorText().c_str());
                result = CameraResult::LocalWriteFailed;
                break;
            }
            if (last == 1)
                break;
        }
        // The commit's outcome must satisfy LocalFileWriter::inPlace. Otherwise the save reports
        // LocalWriteFailed even though every block was written.
        if (!failed(result) && !LocalFileWriter::inPlace(file.commit(*m_host, fileName)))
            result = CameraResult::LocalWriteFailed;
        return result;
    });
}

std::int32_t CCameraLink::SaveImageFile(const char* fileName, int deleteFirst)
{
    if (m_busy & 0xFFFFu & ~BusyImageRead)
        return CameraResult::Busy;
    m_busy |= BusyImageRead;
    m_host->beginWaitCursor();
    std::int32_t result = 0;
    // Only a deleteFirst of exactly 1 removes the name before the new file is begun.
    if (fileName && deleteFirst == 1)
        LocalFileWriter::removeName(fileName);
    LocalFileWriter file(fileName ? fileName : "");
    if (!fileName || !file.begin())
        result = CameraResult::NotOpen;
    if (!failed(result))
        result = BuildAndSend("DRDA", {});
    if (!failed(result))
        result = ReadReply(0, -1, 0, 0, 1);
    if (!failed(result)) {
        int available = 0;
        char* data = static_cast<char*>(GetDataBuffer(&available));
        // The image is taken from the transport's buffer rather than from a reply line. Fewer than
        // imageFileData bytes there fails with RawNotReceived.
        if (!data || available < imageFileData) {
            result = CameraResult::RawNotReceived;
        } else if (!file.write(data, imageFileData)) {
            result = CameraResult::LocalWriteFailed;
        } else {
            // The padding reuses the start of the transport's buffer: its first imageFilePadding
            // bytes are zeroed, so that part of the image no longer remains there afterwards.
            std::memset(data, 0, imageFilePadding);
            if (!file.write(data, imageFilePadding))
                result = CameraResult::LocalWriteFailed;
        }
    }
    if (!failed(result) && !LocalFileWriter::inPlace(file.commit(*m_host, fileName)))
        result = CameraResult::LocalWriteFailed;
    // The busy bit and the wait cursor are released on every path, whether the save failed or not.
    m_busy &= ~BusyImageRead;
    m_host->endWaitCursor();
    return result;
}

std::int32_t CCameraLink::LockKeys(int unlock)
{
    // Only an unlock of exactly 1 sends "0". Any other value, including 0, sends "1".
    return SimpleCommand("KYLC", {unlock == 1 ? "0" : "1"}, 0);
}
