// The transport's log after an Init that failed, read back from Portlink.log beside the program
// as a user finds it for a fault report: a device that was refused, and a device that opened
// but answered the greeting with garbage or not at all.

#include "ControlFixture.h"

#include "cameracontrol/CVelnorCameraT5918DownloadControlCtrl.h"
#include "platform/testing/ScopedProgramFolder.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

class TransportLogTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        // A program's folder of the test's own with the transport beside the program, as an
        // installation lays it out: the log is written there, by no other test.
        m_program = m_root.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(m_program));
        ASSERT_TRUE(QFile::copy(SimulatorProcess::binaryDir() + QStringLiteral("/bin/Portlink.so"),
                                m_program + QStringLiteral("/Portlink.so")));
        m_programFolder.emplace(m_program);
    }
    void TearDown() override
    {
        m_programFolder.reset();
        qunsetenv("PORTLINK_DEVICE");
        ControlFixture::TearDown();
    }

    QString m_program;
    std::optional<ScopedProgramFolder> m_programFolder;
};

} // namespace

TEST_F(TransportLogTest, AFailedInitLeavesTheLogOfWhatTheTransportDid)
{
    struct Case {
        const char* what;
        // Makes the device of the case and answers its path.
        std::function<QString()> device;
        std::vector<std::string> logged; // lines of the log, with the device's path as %1
    };
    const Case cases[] = {
        {"refused device",
         [this] {
             const QString device = m_root.filePath(QStringLiteral("ttyACM0"));
             QFile file(device);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("# the user's notes\n") > 0);
             qputenv("PORTLINK_DEVICE", QFile::encodeName(device));
             return device;
         },
         {"open %1 refused: a regular file, no terminal"}},
        {"greeting answered with garbage",
         [this] {
             EXPECT_TRUE(startSimulator({QStringLiteral("garbage@KYLC")}));
             return m_simulator ? m_simulator->device() : QString();
         },
         {"open %1 (time-out", "send KYLC 1\\r\\n", "line \\x01\\xfe#?\\r\\n", "close %1"}},
        {"greeting not answered",
         [this] {
             EXPECT_TRUE(startSimulator({QStringLiteral("silent@KYLC")}));
             return m_simulator ? m_simulator->device() : QString();
         },
         {"open %1 (time-out", "send KYLC 1\\r\\n", "line read timed out", "close %1"}},
    };
    const QString log = m_program + QStringLiteral("/Portlink.log");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        QFile::remove(log);
        const std::string device = QFile::encodeName(each.device()).toStdString();
        CVelnorCameraT5918DownloadControlCtrl control(nullptr);
        EXPECT_FALSE(control.Init());

        QFile saved(log);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "no log of the failed Init";
        const std::string text = saved.readAll().toStdString();
        std::size_t from = 0;
        for (std::string line : each.logged) {
            if (const auto at = line.find("%1"); at != std::string::npos)
                line.replace(at, 2, device);
            from = text.find(line, from);
            EXPECT_NE(from, std::string::npos) << "the log lacks, in its order, " << line << "\n" << text;
            if (from == std::string::npos)
                break;
        }
    }
}
