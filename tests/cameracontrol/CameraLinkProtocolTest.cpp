// The camera link's command lines, replies, busy bits and commands, against a transport
// whose replies the test writes byte for byte.

#include "cameracontrol/CCameraLink.h"
#include "cameracontrol/CVelnorCameraT5918DownloadControlCtrl.h"
#include "cameracontrol/CameraResult.h"
#include "common/DeviceRefusal.h"
#include "common/PlatformMessage.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdexcept>
#include <unistd.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string transportPath = std::string(PYRELLE_BUILD_DIR) + "/tests/ScriptedTransport.so";

class ScriptedTransport {
public:
    ScriptedTransport() : m_library(::dlopen(transportPath.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        reset = reinterpret_cast<void (*)()>(::dlsym(m_library, "ScriptReset"));
        push = reinterpret_cast<void (*)(const char*, int)>(::dlsym(m_library, "ScriptPush"));
        sentBytes = reinterpret_cast<int (*)(char*, int)>(::dlsym(m_library, "ScriptSent"));
        pendingLength = reinterpret_cast<int (*)()>(::dlsym(m_library, "ScriptPendingLength"));
        deleteCalls = reinterpret_cast<int (*)()>(::dlsym(m_library, "ScriptDeleteCalls"));
        quiet = reinterpret_cast<void (*)()>(::dlsym(m_library, "ScriptQuiet"));
        refuseOpen = reinterpret_cast<void (*)(int)>(::dlsym(m_library, "ScriptRefuseOpen"));
        openCalls = reinterpret_cast<int (*)()>(::dlsym(m_library, "ScriptOpenCalls"));
        savedLogs = reinterpret_cast<int (*)()>(::dlsym(m_library, "ScriptSavedLogs"));
    }
    ~ScriptedTransport() { ::dlclose(m_library); }

    void queue(const std::string& bytes) { push(bytes.data(), static_cast<int>(bytes.size())); }
    std::string sent()
    {
        std::string all(static_cast<std::size_t>(sentBytes(nullptr, 0)), '\0');
        sentBytes(all.data(), static_cast<int>(all.size()));
        return all;
    }

    void (*reset)() = nullptr;
    int (*pendingLength)() = nullptr;
    int (*deleteCalls)() = nullptr;
    // The camera pauses here: a drain discards what was queued before.
    void (*quiet)() = nullptr;
    // Every Open fails with this refusal of the device "/dev/scripted".
    void (*refuseOpen)(int refusal) = nullptr;
    int (*openCalls)() = nullptr;
    int (*savedLogs)() = nullptr;

private:
    void* m_library;
    void (*push)(const char*, int) = nullptr;
    int (*sentBytes)(char*, int) = nullptr;
};

// The data line of a full status report, with which the link proves the line in step.
constexpr char statusReport[] = "0\r\n1,1,25.0,2,1.5,100,0,7,8,9,10\r\n";

constexpr char greetingReplies[] = "0\r\n"       // KYLC 1
                                   "0\r\n"       // EVTS
                                   "0\r\n0\r\n"  // RSTS 1
                                   "0\r\n1,1,2,3.5\r\n"; // RMPA 1

} // namespace

class CameraLinkProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_transport.reset();
        m_transport.queue(greetingReplies);
        ASSERT_EQ(m_link.ConnectLibrary(transportPath.c_str()), 1);
        m_transport.reset();
    }

    // What was sent since the last call.
    std::string sent()
    {
        const std::string all = m_transport.sent();
        m_transport.reset();
        return all;
    }

    ScriptedTransport m_transport;
    CCameraLink m_link;
};

TEST_F(CameraLinkProtocolTest, GreetingSendsItsFourCommands)
{
    m_transport.queue(greetingReplies);
    ASSERT_EQ(m_link.ConnectLibrary(transportPath.c_str()), 1);
    EXPECT_EQ(m_transport.sent(), "KYLC 1\r\nEVTS 0,0,0,0,1,0,0,0,0,0,0\r\nRSTS 1\r\nRMPA 1\r\n");
    EXPECT_EQ(m_link.CameraFlags() & 1u, 1u);
}

TEST_F(CameraLinkProtocolTest, CommandWithoutArgumentsIsTheWordAndLineEnd)
{
    m_transport.queue("3\r\n");
    EXPECT_EQ(m_link.Run(), 0); // status 3: the camera already runs
    EXPECT_EQ(sent(), "RUNS\r\n");
    EXPECT_EQ(m_link.CameraFlags() & 1u, 1u);
}

TEST_F(CameraLinkProtocolTest, NonzeroStatusFailsWithTheStatusAndReadsNoDataLine)
{
    m_transport.queue("3\r\n0,1,2\r\n");
    int values[6] = {};
    EXPECT_EQ(m_link.ReadTime(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5]),
              CameraResult::cameraStatus(3));
    EXPECT_EQ(m_transport.pendingLength(), 7); // "0,1,2\r\n" was left unread
    EXPECT_EQ(values[0], 0);
}

TEST_F(CameraLinkProtocolTest, DataLinesSplitIntoFields)
{
    struct Case {
        const char* reply;
        int wanted;
        int fields;
        int fieldIndex;
        std::int32_t asInt;
        const char* asText;
    };
    const Case cases[] = {
        {"0\r\n0,ABC,12\r\n", 3, 3, 2, 12, "12"},
        {"0\r\n0,ABC,12\r\n", 3, 3, 1, 0, "ABC"},
        {"0\r\n0\r\n", 3, 1, 1, -1, ""},
        {"0\r\n0\r\n", 3, 1, 2, -1, ""},
        {"0\r\n5,,7\r\n", 3, 3, 1, 0, ""},
        {"0\r\n-42,x\r\n", 2, 2, 0, -42, "-42"},
    };
    for (const auto& c : cases) {
        m_transport.queue(c.reply);
        EXPECT_EQ(m_link.ReadReply(c.wanted, -1, 0, 0, 1), c.fields) << c.reply;
        EXPECT_EQ(m_link.FieldInt(c.fieldIndex), c.asInt) << c.reply << " field " << c.fieldIndex;
        EXPECT_STREQ(m_link.FieldText(c.fieldIndex), c.asText) << c.reply << " field " << c.fieldIndex;
    }
    m_transport.queue("0\r\n0\r\n");
    m_link.ReadReply(3, -1, 0, 0, 1);
    EXPECT_EQ(m_link.FieldReal(2), 18446744073709551616.0);
    EXPECT_EQ(m_link.FieldInt(64), -1);
    EXPECT_EQ(m_link.FieldInt(-1), -1);
}

TEST_F(CameraLinkProtocolTest, StatusLinesThatAreNoNumberOrTooLongFail)
{
    m_transport.queue("OK\r\n");
    EXPECT_EQ(m_link.ReadReply(0, -1, 0, 0, 1), CameraResult::StatusNotReceived);
    m_transport.queue(std::string(80, '0') + "\r\n");
    EXPECT_EQ(m_link.ReadReply(0, -1, 0, 0, 1), CameraResult::StatusNotReceived);
    EXPECT_EQ(m_transport.pendingLength(), 0); // the long line was drained, not left for the next reply
    m_transport.queue("\r\n");
    EXPECT_EQ(m_link.ReadReply(0, -1, 0, 0, 1), 0); // an empty status line counts as 0
}

TEST_F(CameraLinkProtocolTest, OverlongCommandLineIsNotSent)
{
    const std::string longPath = "CF:\\" + std::string(262144, 'A');
    EXPECT_EQ(m_link.AddText(0, "FCHD", 0), 0);
    EXPECT_EQ(m_link.AddText(1, longPath.c_str(), 0), CameraResult::LineTooLong);
    EXPECT_EQ(m_link.CommandLength(), 4);
    EXPECT_EQ(m_link.FileOpen(longPath.c_str(), nullptr), CameraResult::BadPath);
    EXPECT_EQ(sent(), "");
}

TEST_F(CameraLinkProtocolTest, LineAreaHoldsOnlyTheNewLineAfterALongerOne)
{
    ASSERT_EQ(m_link.AddText(0, "FCHD", 0), 0);
    ASSERT_EQ(m_link.AddText(1, ("CF:\\" + std::string(5000, 'A')).c_str(), 0), 0);
    ASSERT_GT(m_link.SendCommand(), 0);
    ASSERT_EQ(m_link.AddText(0, "RUNS", 0), 0);
    const std::string area(m_link.CommandLine(), CCameraLink::LineArea);
    EXPECT_EQ(area, "RUNS" + std::string(CCameraLink::LineArea - 4, '\0'));
}

// The host's own work (making or syncing the local file) runs while the camera answers:
// after the line went out, before the reply is read, and never for a line that was not sent.
TEST_F(CameraLinkProtocolTest, LocalWorkRunsBetweenTheLineAndItsReply)
{
    std::string sentBeforeWork;
    int unreadAtWork = -1;
    const auto work = [&] {
        sentBeforeWork = m_transport.sent();
        unreadAtWork = m_transport.pendingLength();
    };
    m_transport.queue("0\r\n0,051231235959\r\n");
    ASSERT_EQ(m_link.FileOpen("CF:\\IMG0001.SIT", nullptr, work), 0);
    EXPECT_EQ(sentBeforeWork, "FOPN CF:\\IMG0001.SIT\r\n");
    EXPECT_EQ(unreadAtWork, 19); // the whole reply
    sent();

    m_transport.queue("0\r\n0\r\n");
    ASSERT_EQ(m_link.FileClose(work), 0);
    EXPECT_EQ(sentBeforeWork, "FCLS CF:\\IMG0001.SIT\r\n");
    EXPECT_EQ(unreadAtWork, 6);
    sent();

    bool ran = false;
    EXPECT_EQ(m_link.FileOpen("CF:\\A,B", nullptr, [&] { ran = true; }), CameraResult::BadPath);
    EXPECT_EQ(m_link.FileClose([&] { ran = true; }), CameraResult::NotOpen);
    EXPECT_FALSE(ran);
    EXPECT_EQ(sent(), "");
}

TEST_F(CameraLinkProtocolTest, LocalWorkThatThrowsLeavesTheLinkInStep)
{
    const auto failing = [] { throw std::runtime_error("disk gone"); };
    m_transport.queue("0\r\n0,051231235959\r\n");
    ASSERT_EQ(m_link.FileOpen("CF:\\IMG0001.SIT", nullptr, failing), 0);
    EXPECT_TRUE(m_link.IsFileOpen());
    m_transport.queue("0\r\n0\r\n");
    EXPECT_EQ(m_link.FileClose(failing), 0);
    EXPECT_EQ(m_transport.pendingLength(), 0);
    EXPECT_FALSE(m_link.IsOutOfStep());
    EXPECT_EQ(m_link.Busy(), 0u);
}

TEST_F(CameraLinkProtocolTest, NamesUnfitForACommandLineAreNeverSent)
{
    for (const char* path : {"CF:\\A,B", "CF:\\A\rB", "CF:\\A\nB", "CF:\\A\x07"}) {
        EXPECT_EQ(m_link.ChangeDirectory(path), CameraResult::BadPath) << path;
        EXPECT_EQ(m_link.FileOpen(path, nullptr), CameraResult::BadPath) << path;
    }
    EXPECT_EQ(m_link.ChangeDirectory("D:\\X"), CameraResult::BadPath);
    EXPECT_EQ(sent(), "");
}

TEST_F(CameraLinkProtocolTest, OpenFileHoldsTheLinkUntilClosed)
{
    m_transport.queue("0\r\n0,051231235959\r\n");
    CameraDate date{};
    ASSERT_EQ(m_link.FileOpen("CF:\\IMG0001.SIT", &date), 0);
    EXPECT_EQ(sent(), "FOPN CF:\\IMG0001.SIT\r\n");
    EXPECT_EQ(date.year, 2005);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 31);
    EXPECT_EQ(date.hour, 23);
    EXPECT_EQ(date.minute, 59);
    EXPECT_EQ(date.second, 59);
    EXPECT_EQ(date.dayOfWeek, 0);
    EXPECT_EQ(date.milliseconds, 0);

    EXPECT_EQ(m_link.FileOpen("CF:\\IMG0002.SIT", nullptr), CameraResult::Busy);
    EXPECT_EQ(m_link.LockKeys(0), CameraResult::Busy);
    EXPECT_EQ(m_link.ReadCardDirectory(), 0);
    EXPECT_EQ(sent(), "");

    m_transport.queue("0\r\n0\r\n");
    EXPECT_EQ(m_link.FileClose(), 0);
    EXPECT_EQ(sent(), "FCLS CF:\\IMG0001.SIT\r\n");
    EXPECT_EQ(m_link.Busy(), 0u);
    EXPECT_EQ(m_link.FileClose(), CameraResult::NotOpen);
    EXPECT_EQ(m_link.Busy(), 0u);
}

TEST_F(CameraLinkProtocolTest, ChunkRepliesThatCouldLoopOrOverrunFail)
{
    struct Case {
        const char* reply;
        std::int32_t size;
    };
    const Case cases[] = {
        {"0\r\n0,0,0\r\n", 1000},         // nothing and not the last block
        {"0\r\n0,0,2048\r\n", 1000},      // more than was asked (1024)
        {"0\r\n0,1,1024\r\n", 1000},      // more than the file still has
        {"0\r\n0,0\r\n", 1000},           // the byte count is missing
        {"0\r\n0,1,500\r\n", 1000},       // the last block came early
    };
    std::string data(2048, 'x');
    for (const auto& c : cases) {
        m_transport.queue("0\r\n0,051231235959\r\n");
        ASSERT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0);
        m_transport.queue(c.reply);
        m_transport.queue(data);
        std::string buffer(static_cast<std::size_t>(c.size), '\0');
        std::int32_t count = -1;
        EXPECT_NE(m_link.FileRead(buffer.data(), c.size, &count), c.size) << c.reply;
        EXPECT_LE(count, c.size) << c.reply;
        m_transport.reset();
        if (m_link.IsOutOfStep())
            m_transport.queue(statusReport);
        m_transport.queue("0\r\n0\r\n");
        EXPECT_EQ(m_link.FileClose(), 0) << c.reply;
        m_transport.reset();
    }
}

// The bytes a chunk announces beyond the listed size fail the read but are taken off the
// line, so the close that follows reads its own reply.
TEST_F(CameraLinkProtocolTest, ChunkLongerThanTheFileIsTakenOffTheLineWhole)
{
    m_transport.queue("0\r\n0,051231235959\r\n");
    ASSERT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0);
    m_transport.queue("0\r\n0,1,1024\r\n" + std::string(1024, 'x'));
    m_transport.queue("0\r\n0\r\n");
    std::string buffer(1000, '\0');
    EXPECT_TRUE(CameraResult::failed(m_link.FileRead(buffer.data(), 1000, nullptr)));
    EXPECT_EQ(buffer, std::string(1000, 'x'));
    EXPECT_EQ(m_transport.pendingLength(), 6);
    EXPECT_EQ(m_link.FileClose(), 0);
}

TEST_F(CameraLinkProtocolTest, AnyNonzeroLastBlockFlagEndsTheRead)
{
    for (const char* flag : {"1", "2", "-1"}) {
        m_transport.queue("0\r\n0,051231235959\r\n");
        ASSERT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0);
        sent();
        m_transport.queue(std::string("0\r\n0,") + flag + ",512\r\n" + std::string(512, 'x'));
        std::string buffer(1000, '\0');
        std::int32_t count = 0;
        EXPECT_EQ(m_link.FileRead(buffer.data(), 1000, &count), 512) << flag;
        EXPECT_EQ(count, 512) << flag;
        EXPECT_EQ(sent(), "FRDD 1024\r\n") << flag;
        m_transport.queue("0\r\n0\r\n");
        m_link.FileClose();
        m_transport.reset();
    }
}

// Pass 1 counts the root's folders; when its listing breaks off, the folders read before
// the break still get their records in pass 2.
TEST_F(CameraLinkProtocolTest, CardReadKeepsTheFoldersCountedBeforeABrokenFirstListing)
{
    m_transport.queue("0\r\n0\r\n");                               // FCHD CF:\ .
    m_transport.queue("0\r\n0,CF:\\,2\r\nDIR1,1,0\r\n");           // FRDI 0, pass 1 ...
    m_transport.queue(std::string(300000, 'A') + "\r\n");            // ... breaks off
    m_transport.queue(statusReport);                                 // RSTS 0: in step again
    m_transport.queue("0\r\n0,CF:\\,2\r\nDIR1,1,0\r\nA.SIT,0,10\r\n"); // FRDI 0, pass 2
    m_transport.queue("0\r\n0\r\n");                               // FCHD CF:\DIR1
    m_transport.queue("0\r\n0,CF:\\DIR1,1\r\nB.SIT,0,20\r\n");     // FRDI CF:\DIR1
    ASSERT_EQ(m_link.ReadCardDirectory(), 1);
    EXPECT_EQ(sent(), "FCHD CF:\\\r\nFRDI 0\r\nRSTS 0\r\nFRDI 0\r\nFCHD CF:\\DIR1\r\nFRDI CF:\\DIR1\r\n");
    std::int32_t count = 0;
    m_link.GetFolderCount(&count);
    ASSERT_EQ(count, 2);
    FolderRecord records[2] = {};
    ASSERT_EQ(m_link.CopyFolderList(records, 2), 1);
    EXPECT_STREQ(records[0].Name, "CF:\\");
    ASSERT_EQ(records[0].FileCount, 1);
    EXPECT_STREQ(records[0].FileNames[0], "A.SIT");
    EXPECT_STREQ(records[1].Name, "DIR1");
    ASSERT_EQ(records[1].FileCount, 1);
    EXPECT_STREQ(records[1].FileNames[0], "B.SIT");
    EXPECT_EQ(records[1].FileSizes[0], 20);
}

// A first listing that broke off counted fewer folders than the card holds: the folders
// that pass 2 finds beyond the count still get their records.
TEST_F(CameraLinkProtocolTest, CardReadKeepsFoldersBeyondTheFirstCount)
{
    m_transport.queue("0\r\n0\r\n");                                          // FCHD CF:\ .
    m_transport.queue("0\r\n0,CF:\\,3\r\nDIR1,1,0\r\n");                      // FRDI 0, pass 1 ...
    m_transport.queue("\x01\x02\r\n");                                         // ... breaks off
    m_transport.queue(statusReport);                                            // RSTS 0
    m_transport.queue("0\r\n0,CF:\\,3\r\nDIR1,1,0\r\nDIR2,1,0\r\nDIR3,1,0\r\n"); // FRDI 0, pass 2
    for (const char* folder : {"DIR1", "DIR2", "DIR3"}) {
        m_transport.queue("0\r\n0\r\n");
        m_transport.queue(std::string("0\r\n0,CF:\\") + folder + ",1\r\nB.SIT,0,20\r\n");
    }
    ASSERT_EQ(m_link.ReadCardDirectory(), 1);
    std::int32_t count = 0;
    m_link.GetFolderCount(&count);
    ASSERT_EQ(count, 4);
    FolderRecord records[4] = {};
    ASSERT_EQ(m_link.CopyFolderList(records, 4), 1);
    EXPECT_STREQ(records[3].Name, "DIR3");
    EXPECT_EQ(records[3].FileCount, 1);
}

// A folder that the camera refuses to list keeps an empty record; the folders after it are
// still read.
TEST_F(CameraLinkProtocolTest, CardReadGoesOnAfterARefusedFolder)
{
    const std::string root = "0\r\n0,CF:\\,2\r\nDIR1,1,0\r\nDIR2,1,0\r\n";
    m_transport.queue("0\r\n0\r\n" + root + root);
    m_transport.queue("0\r\n0\r\n0\r\n-1,CF:\\DIR1,0\r\n");
    m_transport.queue("0\r\n0\r\n0\r\n0,CF:\\DIR2,1\r\nC.SIT,0,30\r\n");
    ASSERT_EQ(m_link.ReadCardDirectory(), 1);
    FolderRecord records[3] = {};
    ASSERT_EQ(m_link.CopyFolderList(records, 3), 1);
    EXPECT_EQ(records[1].FileCount, 0);
    ASSERT_EQ(records[2].FileCount, 1);
    EXPECT_STREQ(records[2].FileNames[0], "C.SIT");
}

// Each folder record holds room for 500 files: a card that lists more folders than the
// link keeps has the rest left out instead of growing the records without bound.
TEST_F(CameraLinkProtocolTest, FolderRecordsAreBounded)
{
    const int listed = CCameraLink::MaxFolderRecords + 100;
    std::string root = "0\r\n0,CF:\\," + std::to_string(listed) + "\r\n";
    for (int i = 0; i < listed; ++i)
        root += "D" + std::to_string(i) + ",1,0\r\n";
    m_transport.queue("0\r\n0\r\n" + root + root);
    for (int i = 1; i < CCameraLink::MaxFolderRecords; ++i)
        m_transport.queue("0\r\n0\r\n0\r\n0,CF:\\D,0\r\n");
    ASSERT_EQ(m_link.ReadCardDirectory(), 1);
    std::int32_t count = 0;
    m_link.GetFolderCount(&count);
    EXPECT_EQ(count, CCameraLink::MaxFolderRecords);
    EXPECT_EQ(m_transport.pendingLength(), 0);
}

// Listing lines are read from the right: a name with a comma, a stray carriage return or
// any other character unfit for a plain name is left out, and so is a file of 2 GB or more,
// which no transfer can carry; the entries around them stand.
TEST_F(CameraLinkProtocolTest, UnsafeListingNamesAreLeftOut)
{
    const std::string lines[] = {"..,1,0", "A,B.SIT,0,5", "X\rY.SIT,0,5", "X\nY.SIT,0,5", "A/B.SIT,0,5",
                                 "A\\B.SIT,0,5", "X\x07.SIT,0,5", std::string("X\0Y.SIT,0,5", 11), ".,1,0",
                                 "HUGE.SIT,0,2147483648", "HUGER.SIT,0,4294967296"};
    std::string root = "0\r\n0,CF:\\," + std::to_string(std::size(lines) + 2) + "\r\nGOOD1.SIT,0,1\r\n";
    for (const auto& line : lines)
        root += line + "\r\n";
    root += "GOOD2.SIT,0,2\r\n";
    m_transport.queue("0\r\n0\r\n" + root + root);
    ASSERT_EQ(m_link.ReadCardDirectory(), 1);
    std::int32_t count = 0;
    m_link.GetFolderCount(&count);
    ASSERT_EQ(count, 1);
    FolderRecord record{};
    ASSERT_EQ(m_link.CopyFolderList(&record, 1), 1);
    ASSERT_EQ(record.FileCount, 2);
    EXPECT_STREQ(record.FileNames[0], "GOOD1.SIT");
    EXPECT_STREQ(record.FileNames[1], "GOOD2.SIT");
    EXPECT_EQ(m_transport.pendingLength(), 0);
}

// After a refused chunk reply the bytes the camera still sends are drained before the
// close, which then reads its own reply; a reply of another command's shape is refused.
TEST_F(CameraLinkProtocolTest, RefusedRepliesLeaveTheLinkInStep)
{
    struct Case {
        const char* name;
        std::string chunkReply;
    };
    const Case cases[] = {
        {"status that is no number", "\x01\xfe#?\r\n" + std::string(1024, 'x')},
        {"fields that are no numbers", "0\r\n0,one,1024\r\n" + std::string(1024, 'x')},
        {"data line too long", "0\r\n" + std::string(300000, 'A') + "\r\n" + std::string(1024, 'x')},
        {"a close reply for the chunk", "0\r\n0\r\n"},
    };
    for (const auto& c : cases) {
        m_transport.reset();
        m_transport.queue("0\r\n0,051231235959\r\n");
        ASSERT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0) << c.name;
        m_transport.queue(c.chunkReply);
        m_transport.quiet();
        m_transport.queue(std::string(statusReport) + "0\r\n0\r\n");
        std::string buffer(1000, '\0');
        EXPECT_TRUE(CameraResult::failed(m_link.FileRead(buffer.data(), 1000, nullptr))) << c.name;
        EXPECT_TRUE(m_link.IsOutOfStep()) << c.name;
        EXPECT_EQ(m_link.FileClose(), 0) << c.name;
        EXPECT_NE(m_transport.sent().find("RSTS 0\r\nFCLS CF:\\A.SIT\r\n"), std::string::npos) << c.name;
        EXPECT_FALSE(m_link.IsOutOfStep()) << c.name;
        EXPECT_EQ(m_transport.pendingLength(), 0) << c.name;
    }

    // A late chunk reply read by the close: not the close's shape, so the close fails.
    m_transport.reset();
    m_transport.queue("0\r\n0,051231235959\r\n");
    ASSERT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0);
    m_transport.queue("0\r\n0,1,512\r\n");
    EXPECT_TRUE(CameraResult::failed(m_link.FileClose()));
    EXPECT_TRUE(m_link.IsOutOfStep());
}

// A close whose reply comes only after the next command went out: the link asks for a status
// report and takes nothing as a reply until that report has come back, so the late close
// reply is skipped and the open reads its own. While the report is still out, commands are
// refused unsent, and the report is asked for once.
TEST_F(CameraLinkProtocolTest, LateReplyIsNeverTakenForTheNextCommands)
{
    m_transport.queue("0\r\n0,051231235959\r\n");
    ASSERT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0);
    EXPECT_EQ(m_link.FileClose(), CameraResult::StatusNotReceived); // nothing came in time
    EXPECT_TRUE(m_link.IsOutOfStep());
    sent();

    EXPECT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), CameraResult::StatusNotReceived);
    EXPECT_EQ(sent(), "RSTS 0\r\n");
    m_transport.queue("0\r\n0\r\n"); // the late close reply comes only now
    EXPECT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), CameraResult::StatusNotReceived);
    EXPECT_EQ(sent(), "");

    m_transport.queue(std::string(statusReport) + "0\r\n0,051231235959\r\n");
    EXPECT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0);
    EXPECT_EQ(sent(), "FOPN CF:\\A.SIT\r\n");
    EXPECT_FALSE(m_link.IsOutOfStep());
    EXPECT_TRUE(m_link.IsFileOpen());
    EXPECT_EQ(m_transport.pendingLength(), 0);

    // Lines that only look like a report (too few or too many fields, a field that is no
    // number) are skipped as well.
    m_transport.queue("0\r\n0\r\n");
    ASSERT_EQ(m_link.FileClose(), 0);
    EXPECT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), CameraResult::StatusNotReceived);
    sent();
    m_transport.queue("1,1,25.0,2,1.5,100,0,7,8,9\r\n1,1,25.0,2,1.5,100,0,7,8,9,10,11\r\n"
                      "1,1,25.0,2,1.5,100,0,7,8,9,x\r\n" +
                      std::string(statusReport) + "0\r\n0,051231235959\r\n");
    EXPECT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0);
    EXPECT_EQ(sent(), "RSTS 0\r\nFOPN CF:\\A.SIT\r\n");
    EXPECT_EQ(m_transport.pendingLength(), 0);
}

// Surplus bytes of a chunk larger than asked are taken off the line exactly.
TEST_F(CameraLinkProtocolTest, OversizeChunkIsDiscardedExactly)
{
    m_transport.queue("0\r\n0,051231235959\r\n");
    ASSERT_EQ(m_link.FileOpen("CF:\\A.SIT", nullptr), 0);
    m_transport.queue("0\r\n0,1,1536\r\n" + std::string(1536, 'x') + "0\r\n0\r\n");
    std::string buffer(1000, '\0');
    EXPECT_EQ(m_link.FileRead(buffer.data(), 1000, nullptr), CameraResult::RawNotReceived);
    EXPECT_FALSE(m_link.IsOutOfStep());
    EXPECT_EQ(m_transport.pendingLength(), 6);
    EXPECT_EQ(m_link.FileClose(), 0);
}

TEST_F(CameraLinkProtocolTest, ParameterTableRowsComeFromTheRecordReply)
{
    m_transport.queue("0\r\n2,1,2,3.5,4,5,6.5\r\n");
    EXPECT_EQ(m_link.ReadParameterRows(1), 7);
    EXPECT_EQ(sent(), "RMPA 1\r\n");
    ASSERT_EQ(m_link.ParameterRowCount(), 2);
    EXPECT_EQ(m_link.ParameterTable()[0].first, 1);
    EXPECT_EQ(m_link.ParameterTable()[0].second, 2);
    EXPECT_EQ(m_link.ParameterTable()[0].value, 3.5);
    EXPECT_EQ(m_link.ParameterTable()[1].first, 4);
    EXPECT_EQ(m_link.ParameterTable()[1].value, 6.5);

    // More rows than the reply state can hold: refused without writing past it.
    std::string many = "0\r\n30";
    for (int row = 0; row < 30; ++row)
        many += "," + std::to_string(row) + ",0,1.0";
    m_transport.queue(many + "\r\n");
    EXPECT_TRUE(CameraResult::failed(m_link.ReadParameterRows(1)));
    EXPECT_EQ(m_link.ParameterRowCount(), 2);

    m_transport.queue("0\r\n3,1,2,3.5\r\n"); // announces three rows, carries one
    EXPECT_TRUE(CameraResult::failed(m_link.ReadParameterRows(1)));
}

TEST_F(CameraLinkProtocolTest, SettingCommandsSendOnlyChanges)
{
    m_transport.queue("0\r\n");
    EXPECT_EQ(m_link.SetLevel(25.0), 0);
    EXPECT_EQ(sent(), "LVLS 25.0\r\n");
    EXPECT_EQ(m_link.SetLevel(25.0), 0);
    EXPECT_EQ(sent(), "");

    struct Case {
        int argument;
        const char* line;
    };
    for (const Case& c : {Case{0, "KYLC 1\r\n"}, Case{5, "KYLC 1\r\n"}, Case{1, "KYLC 0\r\n"}}) {
        m_transport.queue("0\r\n");
        EXPECT_EQ(m_link.LockKeys(c.argument), 0);
        EXPECT_EQ(sent(), c.line);
    }

    m_transport.queue("0\r\n");
    EXPECT_EQ(m_link.Freeze(), 0);
    sent();
    EXPECT_EQ(m_link.AutoAdjust(), CameraResult::NeedsLive);
    EXPECT_EQ(m_link.SetFocus(3), CameraResult::NeedsLive);
    EXPECT_EQ(sent(), "");
}

TEST_F(CameraLinkProtocolTest, DisconnectReleasesTheHandleOnce)
{
    m_link.Disconnect();
    EXPECT_EQ(m_transport.deleteCalls(), 1);
    m_link.Disconnect();
    EXPECT_EQ(m_transport.deleteCalls(), 1);
    EXPECT_EQ(m_link.IsConnected(), 0);
}

// A camera that does not answer the greeting: the device is closed, and the Disconnect that
// follows keeps the transport's log of the attempt, once, as it does after a connection.
TEST_F(CameraLinkProtocolTest, AFailedGreetingStillKeepsTheTransportsLog)
{
    m_link.Disconnect();
    m_transport.reset();
    EXPECT_EQ(m_link.ConnectLibrary(transportPath.c_str()), 0);
    EXPECT_EQ(m_transport.sent(), "KYLC 1\r\n");
    EXPECT_EQ(m_transport.savedLogs(), 0);
    m_link.Disconnect();
    EXPECT_EQ(m_transport.savedLogs(), 1);
    m_link.Disconnect();
    EXPECT_EQ(m_transport.savedLogs(), 1);
}

TEST(CameraLinkLibrary, IsLookedForBesideTheProgramFirst)
{
    const auto folders = CCameraLink::LibraryFolders();
    ASSERT_FALSE(folders.empty());
    char program[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", program, sizeof program - 1), 0);
    const std::string path = program;
    EXPECT_EQ(folders.front(), path.substr(0, path.rfind('/') + 1));
}

TEST(CameraLinkLibrary, LogGoesBesideTheProgramUnderTheLibrarysName)
{
    CCameraLink link;
    link.ConnectLibrary("NoSuchTransport.so");
    const std::string log = link.LogPath();
    EXPECT_EQ(log.substr(log.rfind('/') + 1), "NoSuchTransport.log");
    EXPECT_EQ(log.substr(0, log.rfind('/') + 1), CCameraLink::LibraryFolders().front());
}

// A device that is no camera's line fails at once and will not become one between two
// attempts: Init tries once, keeps the transport's log of it (what the library refused, and
// why) and tells its host which device and why; nothing goes out on the line.
TEST(CameraLinkDevice, ADeviceThatDidNotOpenIsToldOnceAndItsLogKept)
{
    struct Host : CameraHost {
        std::vector<std::string> heard;
        void showMessage(const char*, const char* text) override { heard.push_back(std::string("message: ") + text); }
        void beginWaitCursor() override {}
        void endWaitCursor() override {}
        void deviceNotOpened(std::string_view device, std::string_view why) override
        {
            heard.emplace_back(device);
            heard.emplace_back(why);
        }
    } host;
    ScriptedTransport transport;
    CVelnorCameraT5918DownloadControlCtrl control(&host);
    const auto refuseEveryOpen = [&] {
        transport.reset();
        transport.refuseOpen(int(DeviceRefusal::RegularFile));
    };
    refuseEveryOpen();
    ASSERT_EQ(control.Link().ConnectLibrary(transportPath.c_str()), 0); // names the library Init connects with
    refuseEveryOpen();

    EXPECT_FALSE(control.Init());
    EXPECT_EQ(control.GetLastError(), 1);
    EXPECT_EQ(transport.openCalls(), 1);
    EXPECT_EQ(transport.savedLogs(), 1);
    EXPECT_EQ(transport.deleteCalls(), 1);
    EXPECT_EQ(transport.sent(), "");
    EXPECT_EQ(host.heard,
              (std::vector<std::string>{"/dev/scripted", PlatformText(PlatformMessage::CameraDeviceIsRegularFile).toStdString()}));
    EXPECT_EQ(control.Link().UnopenedDevice(), "/dev/scripted");
}
