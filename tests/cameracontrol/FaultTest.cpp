// Every misbehaviour the simulator can show ends in a reported failure within a bounded
// time, with nothing written outside the target folder and no partial file under a final
// name; an older local file of the same name stays as it was.

#include "ControlFixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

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

// Read time-outs are 300 ms in these tests; the slowest case waits for twenty of them.
constexpr qint64 boundMs = 9000;

const FaultCase faultCases[] = {
    {"silent@KYLC", Step::Init, 1},
    {"garbage@KYLC", Step::Init, 1},
    {"longline@RMPA", Step::Init, 1},
    {"truncated@FRDI", Step::GetCF, 2},
    {"longline@FRDI", Step::GetCF, 2},
    {"garbage@FRDI", Step::GetCF, 2},
    {"badcount", Step::GetCF, 2},
    {"hostile=dotdot", Step::GetCF, 2},
    {"hostile=slash", Step::GetCF, 2},
    {"hostile=backslash", Step::GetCF, 2},
    {"hostile=cr", Step::GetCF, 2},
    {"hostile=lf", Step::GetCF, 2},
    {"hostile=control", Step::GetCF, 2},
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
                path != targetPath(QStringLiteral("IMG0001.SIT")) && !path.endsWith(QStringLiteral(".trace")))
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

    QElapsedTimer timer;
    timer.start();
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
    EXPECT_LT(timer.elapsed(), boundMs);

    QFile old(targetPath(QStringLiteral("IMG0001.SIT")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the user's older file"));
    EXPECT_EQ(strayFiles(), QStringList());

    // The control still answers, and lets go of the camera in bounded time.
    timer.restart();
    call(UnInit);
    EXPECT_LT(timer.elapsed(), boundMs);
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
