// The camera's device (common/SuiteFiles.h: CameraDevice) tried with everything else that can
// have its name. The rule of the suite's files turned round: only a terminal opens; anything
// else is refused with what it is, before a byte is written, is left exactly as it was, and
// the refusal is in the transport's log.

#include "Fingerprint.h"
#include "PortlinkLibrary.h"
#include "ScopedVariable.h"

#include "common/DeviceRefusal.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

using HostileFiles::Kind;

// What the user may have put where the device is named: the bytes the camera would
// have overwritten with its first command.
constexpr char notes[] = "# device notes\nnot the camera\n";

struct DeviceKind {
    const char* name;
    DeviceRefusal refusal;
    const char* logged; // how the transport's log tells it
};

void PrintTo(const DeviceKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const DeviceKind deviceKinds[] = {
    {"RegularFile", DeviceRefusal::RegularFile, "a regular file, no terminal"},
    {"Fifo", DeviceRefusal::Pipe, "a FIFO, no terminal"},
    {"DeviceLink", DeviceRefusal::NotATerminal, "a device that takes no terminal settings"},
    {"RandomDeviceLink", DeviceRefusal::NotATerminal, "a device that takes no terminal settings"},
    {"Folder", DeviceRefusal::Folder, "a folder, no terminal"},
    {"Socket", DeviceRefusal::Socket, "a socket, no terminal"},
    {"Missing", DeviceRefusal::Missing, "no such device"},
    {"DanglingLink", DeviceRefusal::Missing, "no such device"},
    {"LinkLoop", DeviceRefusal::LinkLoop, "its symbolic links lead round in a loop"},
};

bool make(const std::string& kind, const QString& path)
{
    if (kind == "RegularFile") {
        std::ofstream(QFile::encodeName(path).constData()) << notes;
        return true;
    }
    if (kind == "Missing")
        return true;
    if (kind == "DanglingLink")
        return ::symlink("gone", QFile::encodeName(path).constData()) == 0;
    for (const Kind hostile : HostileFiles::everyKind) {
        if (kind == HostileFiles::name(hostile))
            return HostileFiles::make(hostile, path);
    }
    return false;
}

// On a folder mounted without devices even the twin of /dev/zero does not open: then the
// system's refusal is what is told.
DeviceRefusal expectedRefusal(const DeviceKind& kind, const std::string& device)
{
    if (kind.refusal != DeviceRefusal::NotATerminal)
        return kind.refusal;
    const int probe = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0)
        return DeviceRefusal::SystemError;
    ::close(probe);
    return kind.refusal;
}

class CameraDeviceKinds : public testing::TestWithParam<DeviceKind> {
protected:
    const TemporaryConfigHome home; // no portlink.conf of the user's
    QTemporaryDir folder;
    PortlinkLibrary link;
};

} // namespace

TEST_P(CameraDeviceKinds, OnlyATerminalOpensAndNothingElseIsWritten)
{
    const DeviceKind& kind = GetParam();
    const QString path = folder.filePath(QStringLiteral("ttyACM0"));
    const std::string device = QFile::encodeName(path).toStdString();
    ASSERT_TRUE(make(kind.name, path));
    const std::string before = fingerprint(device);
    const DeviceRefusal refusal = expectedRefusal(kind, device);
    // A FIFO's reader, held open so that any byte written would wait here.
    const int reader = kind.refusal == DeviceRefusal::Pipe ? ::open(device.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    const ScopedVariable named("PORTLINK_DEVICE", device);

    int handle = 0;
    ASSERT_EQ(link.newHandle(&handle), 1);
    EXPECT_LT(link.open(handle), 0);
    EXPECT_EQ(link.isOpen(handle), 0);
    char told[4096] = {};
    int systemError = -1;
    EXPECT_EQ(link.openRefusal(handle, told, sizeof told, &systemError), int(refusal));
    EXPECT_EQ(std::string(told), device);
    EXPECT_EQ(systemError != 0, refusal == DeviceRefusal::SystemError);
    int written = -1;
    EXPECT_EQ(link.write(handle, "KYLC 1\r\n", 8, &written, 0), 0);
    EXPECT_EQ(written, 0);

    EXPECT_EQ(fingerprint(device), before);
    if (reader >= 0) {
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << "a byte reached the FIFO";
        ::close(reader);
    }
    const std::string log = folder.filePath(QStringLiteral("Portlink.log")).toStdString();
    ASSERT_EQ(link.saveLog(log.c_str()), 1);
    const std::string logged = refusal == DeviceRefusal::SystemError ? std::strerror(systemError) : kind.logged;
    EXPECT_NE(contentsOf(log).find("open " + device + " refused: " + logged), std::string::npos) << contentsOf(log);
    link.deleteHandle(&handle);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CameraDeviceKinds, testing::ValuesIn(deviceKinds),
                         [](const testing::TestParamInfo<DeviceKind>& info) { return std::string(info.param.name); });

// The device's path as the control asks for it is cut to the room it gives, never past it.
TEST(CameraDevice, ItsPathIsCutToTheRoomGiven)
{
    const TemporaryConfigHome home;
    const ScopedVariable named("PORTLINK_DEVICE", std::string("/nonexistent/ttyACM9"));
    PortlinkLibrary link;
    int handle = 0;
    ASSERT_EQ(link.newHandle(&handle), 1);
    EXPECT_LT(link.open(handle), 0);
    char told[8];
    std::fill(std::begin(told), std::end(told), 'x');
    EXPECT_EQ(link.openRefusal(handle, told, 6, nullptr), int(DeviceRefusal::Missing));
    EXPECT_EQ(std::string(told), "/none");
    EXPECT_EQ(told[6], 'x');
    link.deleteHandle(&handle);
    EXPECT_EQ(link.openRefusal(handle, told, sizeof told, nullptr), int(DeviceRefusal::None));
    EXPECT_EQ(std::string(told), "");
}
