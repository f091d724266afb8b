// The camera's device as the control connects to it through the transport library: whatever
// has the device's name but is no terminal is never written to, and the host hears which
// device did not open and why.

#include "ControlFixture.h"

#include "platform/testing/HostileFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace ControlDispatch;

namespace {

class CameraDeviceTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        ASSERT_TRUE(createControl());
        m_host->setDeviceNotOpenedHandler([this](const QString& device, const QString& why) { m_heard << device << why; });
    }
    void TearDown() override
    {
        qunsetenv("PORTLINK_DEVICE");
        ControlFixture::TearDown();
    }

    QStringList m_heard;
};

} // namespace

TEST_F(CameraDeviceTest, WhatIsNoTerminalIsLeftAsItIsAndTheHostHearsWhichAndWhy)
{
    const QByteArray notes("# the user's notes\n");
    struct Case {
        const char* what;
        std::function<bool(const QString& path)> make;
        const char* why;
    };
    const Case cases[] = {
        {"regular file",
         [&](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write(notes) == notes.size();
         },
         "it is a regular file, not the camera's serial port"},
        {"FIFO", [](const QString& path) { return HostileFiles::make(HostileFiles::Kind::Fifo, path); },
         "it is a pipe (FIFO), not the camera's serial port"},
        {"link to /dev/zero", [](const QString& path) { return HostileFiles::make(HostileFiles::Kind::DeviceLink, path); },
         "it is a device that takes no serial line settings, not the camera's serial port"},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }, "it is a folder, not the camera's serial port"},
        {"socket", [](const QString& path) { return HostileFiles::make(HostileFiles::Kind::Socket, path); },
         "it is a socket, not the camera's serial port"},
        {"missing", [](const QString&) { return true; },
         "there is no such device: is the camera connected and switched on?"},
    };
    int index = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const QString device = m_root.filePath(QStringLiteral("tty%1").arg(index++));
        ASSERT_TRUE(each.make(device));
        const bool existed = QFileInfo::exists(device);
        const QDateTime modified = QFileInfo(device).lastModified();
        qputenv("PORTLINK_DEVICE", QFile::encodeName(device));
        m_heard.clear();
        EXPECT_FALSE(call(Init).toBool());
        EXPECT_EQ(lastError(), 1);
        // Heard once: the device was tried once, not once for each of Init's attempts.
        EXPECT_EQ(m_heard, (QStringList{device, QString::fromUtf8(each.why)}));
        EXPECT_TRUE(m_messages.isEmpty());
        EXPECT_EQ(QFileInfo::exists(device), existed);
        EXPECT_EQ(QFileInfo(device).lastModified(), modified);
    }
    // The first command ("KYLC 1\r\n") never lands on the user's file.
    QFile file(m_root.filePath(QStringLiteral("tty0")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), notes);
}
