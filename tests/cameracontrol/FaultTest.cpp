// Every misbehaviour the simulator can show ends in a reported failure after a bounded number
// of commands, with nothing written outside the target folder and no partial file under a
// final name; an older local file of the same name stays as it was.

#include "ControlFixture.h"

#include "cameracontrol/CVelnorCameraT5918DownloadControlCtrl.h"
#include "platform/testing/MemoryBoundedChild.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <ostream>

using namespace ControlDispatch;

namespace {

enum class Step { Init, GetCF, Download };

struct FaultCase {
    const char* fault;
    Step failingStep;
    int code;
};

void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.fault;
}

// However long each command took, the control gives up after a bounded number of them: Init
// after its attempts (four commands each at most), every later step after a few.
constexpr qsizetype mostCommands = 4 * CVelnorCameraT5918DownloadControlCtrl::ConnectionAttempts;

const FaultCase faultCases[] = {
    {"silent@KYLC", Step::Init, 1},
    {"garbage@KYLC", Step::Init, 1},
    {"longline@RMPA", Step::Init, 1},
    {"truncated@FRDI", Step::GetCF, 2},
    {"longline@FRDI", Step::GetCF, 2},
    {"garbage@FRDI", Step::GetCF, 2},
    {"badcount", Step::GetCF, 2},
    {"truncated@FOPN", Step::Download, 4},
    {"garbage@FOPN", Step::Download, 4},
    {"slow=1000@FRDD", Step::Download, 5},
    {"disconnect", Step::Download, 5},
    {"truncated@FRDD", Step::Download, 5},
    {"garbage@FRDD", Step::Download, 5},
    {"longline@FRDD", Step::Download, 5},
    {"zerochunk", Step::Download, 5},
    {"overrun", Step::Download, 5},
    {"biggersize", Step::Download, 5},
    {"garbage@FCLS", Step::Download, 6},
};

} // namespace

class FaultTest : public ControlFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        writeCard({{QStringLiteral("IMG0001.SIT"), 156160}, {QStringLiteral("DIR1/IMG0002.SIT"), 1000}});
        QFile old(targetPath(QStringLiteral("IMG0001.SIT")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the user's older file");
    }

    // Every file below the test's folder that is neither on the card nor the older file.
    QStringList strayFiles() const
    {
        QStringList stray;
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.startsWith(m_card + QLatin1Char('/')) && !path.startsWith(m_config + QLatin1Char('/')) &&
                path != targetPath(QStringLiteral("IMG0001.SIT")) && !path.endsWith(QStringLiteral(".trace")) &&
                !path.endsWith(QStringLiteral(".state")))
                stray << path;
        }
        return stray;
    }
};

TEST_P(FaultTest, EndsInAReportedFailure)
{
    const FaultCase& fault = GetParam();
    ASSERT_TRUE(startSimulator({QString::fromLatin1(fault.fault)}));
    ASSERT_TRUE(createControl());

    bool ok = call(Init).toBool();
    if (fault.failingStep == Step::Init) {
        EXPECT_FALSE(ok);
    } else {
        ASSERT_TRUE(ok);
        ok = call(GetCF).toBool();
        if (fault.failingStep == Step::GetCF) {
            EXPECT_FALSE(ok);
        } else {
            ASSERT_TRUE(ok);
            ok = call(DownloadFile, {0, 0, targetPath(QStringLiteral("IMG0001.SIT"))}).toBool();
            EXPECT_FALSE(ok);
        }
    }
    EXPECT_EQ(lastError(), fault.code);
    EXPECT_LE(sentLines().size(), mostCommands);

    QFile old(targetPath(QStringLiteral("IMG0001.SIT")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the user's older file"));
    EXPECT_EQ(strayFiles(), QStringList());

    // The control still answers, and lets go of the camera after a few commands.
    const qsizetype before = sentLines().size();
    call(UnInit);
    EXPECT_LE(sentLines().size() - before, 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(faultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             std::string name;
                             for (const char* c = info.param.fault; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Replies that are slow but within the time-out cost time, not the download.
TEST_F(ControlFixture, SlowRepliesWithinTheTimeOutStillDownload)
{
    writeCard({{QStringLiteral("IMG0001.SIT"), 5000}});
    ASSERT_TRUE(startSimulator({QStringLiteral("slow=100")}));
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard());
    ASSERT_TRUE(call(DownloadFile, {0, 0, targetPath(QStringLiteral("IMG0001.SIT"))}).toBool());
    QFile copy(targetPath(QStringLiteral("IMG0001.SIT")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), cardBytes(QStringLiteral("IMG0001.SIT")));
}

// After a failed transfer the line is clean again for the next file.
TEST_F(ControlFixture, TransferAfterARefusedFileWorks)
{
    writeCard({{QStringLiteral("IMG0001.SIT"), 5000}, {QStringLiteral("IMG0002.SIT"), 6000}});
    ASSERT_TRUE(startSimulator({QStringLiteral("biggersize")}));
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard());
    EXPECT_FALSE(call(DownloadFile, {0, 0, targetPath(QStringLiteral("A"))}).toBool());
    EXPECT_EQ(lastError(), 5);
    EXPECT_FALSE(call(DownloadFile, {0, 1, targetPath(QStringLiteral("B"))}).toBool());
    EXPECT_EQ(lastError(), 5); // the same fault again, not a confused line
    EXPECT_TRUE(targetEntries().isEmpty());
}

// A camera that answers each chunk short: the requests follow the file's position, each at
// most 256 KiB and rounded up to 512 bytes, and the file arrives whole.
TEST_F(ControlFixture, ChunksAnsweredShortStillDownloadWhole)
{
    writeCard({{QStringLiteral("IMG0001.SIT"), 600000}});
    ASSERT_TRUE(startSimulator({QStringLiteral("shortchunk=100000")}));
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard());
    const int before = sentLines().size();
    ASSERT_TRUE(call(DownloadFile, {0, 0, targetPath(QStringLiteral("IMG0001.SIT"))}).toBool()) << lastError();
    QStringList requests;
    for (const QString& line : sentLines().mid(before))
        if (line.startsWith(QStringLiteral("FRDD")))
            requests << line;
    const QString full = QStringLiteral("FRDD 262144");
    EXPECT_EQ(requests.join(QLatin1Char('|')).toStdString(),
              QStringList({full, full, full, full, QStringLiteral("FRDD 200192"), QStringLiteral("FRDD 100352")})
                  .join(QLatin1Char('|'))
                  .toStdString());
    QFile copy(targetPath(QStringLiteral("IMG0001.SIT")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), cardBytes(QStringLiteral("IMG0001.SIT")));
}

namespace {

// Faults that leave raw bytes or a late reply on the line, each met by the first chunk
// request only.
const char* const onceFaults[] = {
    "garbage@FRDD/1",   // a status line that is not a number
    "longline@FRDD/1",  // a data line longer than the reply buffer
    "overrun/1",        // a chunk larger than asked
    "slow=900@FRDD/1",  // a reply that arrives after its time-out
};

std::string faultName(const char* fault)
{
    std::string name;
    for (const char* c = fault; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace

class LinkInStepTest : public ControlFixture, public ::testing::WithParamInterface<const char*> {};

// The fault fails the one download that met it; the camera's file is closed and the next
// file of the session arrives byte for byte.
TEST_P(LinkInStepTest, OneFaultFailsOneDownload)
{
    writeCard({{QStringLiteral("IMG0001.SIT"), 156160}, {QStringLiteral("IMG0002.SIT"), 156160}});
    ASSERT_TRUE(startSimulator({QString::fromLatin1(GetParam())}));
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard());

    EXPECT_FALSE(call(DownloadFile, {0, 0, targetPath(QStringLiteral("IMG0001.SIT"))}).toBool());
    EXPECT_EQ(lastError(), 5);
    EXPECT_TRUE(targetEntries().isEmpty());

    ASSERT_TRUE(call(DownloadFile, {0, 1, targetPath(QStringLiteral("IMG0002.SIT"))}).toBool()) << lastError();
    QFile copy(targetPath(QStringLiteral("IMG0002.SIT")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), cardBytes(QStringLiteral("IMG0002.SIT")));
    EXPECT_EQ(m_simulator->openFileOnCamera(), QString());
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkInStepTest, ::testing::ValuesIn(onceFaults),
                         [](const ::testing::TestParamInfo<const char*>& info) { return faultName(info.param); });

namespace {

struct LateClose {
    const char* fault;
    int callsThatMayFail; // calls after the late one that find the line not yet proved in step
};

void PrintTo(const LateClose& late, std::ostream* out)
{
    *out << late.fault;
}

} // namespace

// A close answered after its time-out and after the drain's quiet moment as well: that
// download fails, and the late reply is never taken for the answer to a later command. A
// reply up to about two time-outs late costs only its own call; one that comes still later
// lets the calls before it fail cleanly. In the end the same file downloads whole and the
// camera is left with no file open. The time-out is 300 ms here.
class LateCloseTest : public ControlFixture, public ::testing::WithParamInterface<LateClose> {};

TEST_P(LateCloseTest, FailsOnlyUntilTheLineIsProvedInStep)
{
    writeCard({{QStringLiteral("IMG0001.SIT"), 156160}});
    ASSERT_TRUE(startSimulator({QString::fromLatin1(GetParam().fault)}));
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard());
    const QString target = targetPath(QStringLiteral("IMG0001.SIT"));

    EXPECT_FALSE(call(DownloadFile, {0, 0, target}).toBool());
    EXPECT_EQ(lastError(), 6);
    EXPECT_TRUE(targetEntries().isEmpty());

    int failedCalls = 0;
    while (!call(DownloadFile, {0, 0, target}).toBool()) {
        EXPECT_EQ(lastError(), 4); // refused before the camera was asked to open the file
        EXPECT_TRUE(targetEntries().isEmpty());
        ASSERT_LT(++failedCalls, GetParam().callsThatMayFail + 1);
    }
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), cardBytes(QStringLiteral("IMG0001.SIT")));
    EXPECT_EQ(m_simulator->openFileOnCamera(), QString());
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("IMG0001.SIT")});
}

INSTANTIATE_TEST_SUITE_P(Faults, LateCloseTest,
                         ::testing::Values(LateClose{"slow=700@FCLS/1", 0}, LateClose{"slow=2500@FCLS/1", 10}),
                         [](const ::testing::TestParamInfo<LateClose>& info) { return faultName(info.param.fault); });

class HostileEntryTest : public ControlFixture, public ::testing::WithParamInterface<const char*> {};

// One entry whose name could not stand as a plain file name is left out of the listing;
// the nine good files of the card are listed and download.
TEST_P(HostileEntryTest, LeavesOutTheEntryAndKeepsTheRest)
{
    std::vector<CardFile> files;
    for (int i = 1; i <= 9; ++i)
        files.push_back({QStringLiteral("IMG%1.SIT").arg(i, 4, 10, QLatin1Char('0')), 1000 + i});
    writeCard(files);
    ASSERT_TRUE(startSimulator({QStringLiteral("hostile=") + QString::fromLatin1(GetParam())}));
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard()) << lastError();
    ASSERT_EQ(call(HowManyFiles, {0}).toInt(), 9);
    for (int i = 0; i < 9; ++i) {
        const QString name = call(GetFileName, {0, i}).toString();
        EXPECT_EQ(name, files[std::size_t(i)].relativePath);
        ASSERT_TRUE(call(DownloadFile, {0, i, targetPath(name)}).toBool()) << lastError();
        QFile copy(targetPath(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), cardBytes(name));
    }
    EXPECT_EQ(targetEntries().size(), 9);
}

INSTANTIATE_TEST_SUITE_P(Names, HostileEntryTest,
                         ::testing::Values("dotdot", "slash", "backslash", "cr", "lf", "control"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A file of 2 GB on the card is left out of the listing on its own: the card reads, and
// every other file lists and downloads.
TEST_F(ControlFixture, AFileOfTwoGigabytesFailsOnlyItself)
{
    writeCard({{QStringLiteral("IMG0001.SIT"), 1001}, {QStringLiteral("IMG0002.SIT"), 10}, {QStringLiteral("IMG0003.SIT"), 1003}});
    QFile huge(cardPath(QStringLiteral("IMG0002.SIT")));
    ASSERT_TRUE(huge.resize(qint64(2) * 1024 * 1024 * 1024)); // sparse: no disk is taken
    ASSERT_TRUE(startSimulator());
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard()) << lastError();
    ASSERT_EQ(call(HowManyFiles, {0}).toInt(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString name = call(GetFileName, {0, i}).toString();
        EXPECT_NE(name, QStringLiteral("IMG0002.SIT"));
        ASSERT_TRUE(call(DownloadFile, {0, i, targetPath(name)}).toBool()) << lastError();
        EXPECT_EQ(QFileInfo(targetPath(name)).size(), QFileInfo(cardPath(name)).size());
    }
}

// A listing that claims a size far beyond the file's data: the download fails as a short
// read without ever holding the claimed size in memory.
TEST_F(ControlFixture, ClaimedSizeIsNeverAllocatedUpFront)
{
    writeCard({{QStringLiteral("IMG0001.SIT"), 5000}});
    ASSERT_TRUE(startSimulator({QStringLiteral("biggersize=2000000000")}));
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard());
    ASSERT_EQ(call(GetFileSize, {0, 0}).toLongLong(), 2000005000);
    const auto outcome = MemoryBoundedChild::run(
        [this] {
            return !call(DownloadFile, {0, 0, targetPath(QStringLiteral("IMG0001.SIT"))}).toBool() &&
                   lastError() == 5;
        },
        100);
    EXPECT_EQ(outcome, MemoryBoundedChild::Outcome::True);
    EXPECT_TRUE(targetEntries().isEmpty());
}

// A camera that never answers: Init gives up within a few seconds, at the transport's own
// time-out of three seconds, not after twenty of them. Each greeting waits the time-out out,
// so a third would begin after Init's four seconds; a loaded machine only makes them fewer.
TEST_F(ControlFixture, InitAgainstASilentCameraGivesUpWithinSeconds)
{
    ASSERT_TRUE(startSimulator({QStringLiteral("silent@KYLC")}));
    qputenv("PORTLINK_TIMEOUT_MS", "3000");
    ASSERT_TRUE(createControl());
    EXPECT_FALSE(call(Init).toBool());
    EXPECT_EQ(lastError(), 1);
    const qsizetype greetings = sentLines().count(QStringLiteral("KYLC 1"));
    EXPECT_GE(greetings, 1);
    EXPECT_LE(greetings, 2);
    qputenv("PORTLINK_TIMEOUT_MS", QByteArray::number(SimulatorProcess::TimeoutMs));
}
