// The transport library's own files by the suite's rule: portlink.conf is read only when it is
// a regular file within its bound, and a refusal is told in the transport's log; Portlink.log
// is written whole, through a link to where the link leads by the rule of every writer, and
// never where a link leads nowhere.

#include "Fingerprint.h"
#include "PortlinkLibrary.h"
#include "ScopedVariable.h"

#include "common/SuiteFiles.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/MemoryBoundedChild.h"
#include "platform/testing/SharedFolderLinks.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "portlink/PortFiles.h"
#include "portlink/PortSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using HostileFiles::Kind;

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

struct SettingsKind {
    const char* name;
    std::function<bool(const QString& path)> make;
    std::string reason; // what the refusal says; empty where the file counts as missing
};

void PrintTo(const SettingsKind& kind, std::ostream* out)
{
    *out << kind.name;
}

std::function<bool(const QString&)> hostile(Kind kind)
{
    return [kind](const QString& path) { return HostileFiles::make(kind, path); };
}

const std::string notRegular = "not a regular file";

const SettingsKind settingsKinds[] = {
    {"Fifo", hostile(Kind::Fifo), notRegular},
    {"DeviceLink", hostile(Kind::DeviceLink), notRegular},
    {"RandomDeviceLink", hostile(Kind::RandomDeviceLink), notRegular},
    {"Socket", hostile(Kind::Socket), notRegular},
    {"Folder", hostile(Kind::Folder), std::strerror(EISDIR)},
    {"LinkLoop", hostile(Kind::LinkLoop), "its symbolic links lead round in a loop"},
    {"HugeWithoutLineEnd", hostile(Kind::HugeWithoutLineEnd), "the file is 2200000000 bytes long"},
    {"Unreadable",
     [](const QString& path) {
         std::ofstream(native(path)) << "device = /dev/ttyUSB7\n";
         return ::chmod(native(path).c_str(), 0) == 0;
     },
     std::strerror(EACCES)},
    {"DanglingLink", [](const QString& path) { return ::symlink("gone.conf", native(path).c_str()) == 0; }, ""},
};

// Root reads every file whatever its permissions say; without the two capabilities that pass
// over them it reads its own files as their owner does, so an unreadable file is one.
bool readAsItsOwner()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

class PortSettingsKinds : public testing::TestWithParam<SettingsKind> {
protected:
    const TemporaryConfigHome home;
    const ScopedVariable device{"PORTLINK_DEVICE", std::nullopt};
    const ScopedVariable timeout{"PORTLINK_TIMEOUT_MS", std::nullopt};
};

} // namespace

// Whatever portlink.conf turns out to be, reading it (in a child bounded in memory and time)
// never waits nor takes in more than its bound: a refused one leaves the defaults, is told with why in the transport's log and is
// left as it was; a link that leads nowhere is no file yet, as for every settings file.
TEST_P(PortSettingsKinds, AreRefusedWithTheReasonInTheLog)
{
    const SettingsKind& kind = GetParam();
    const std::string folder = PortSettings::configFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(folder.c_str())));
    const std::string path = folder + SuiteFiles::TransportSettings.name;
    ASSERT_TRUE(kind.make(QFile::decodeName(path.c_str())));
    const std::string before = fingerprint(path);
    const std::string log = folder + "read.log";

    const MemoryBoundedChild::Result result = MemoryBoundedChild::runWithText(
        [&](QString& text) {
            if (!readAsItsOwner())
                return false;
            const PortSettings settings = PortSettings::load();
            PortlinkLibrary link;
            int handle = 0;
            const bool logged = link.newHandle(&handle) == 1 && link.saveLog(log.c_str()) == 1;
            link.deleteHandle(&handle);
            text = QString::fromStdString(settings.device + '\n' + settings.refusal);
            return logged;
        },
        256, 60);
    ASSERT_EQ(result.outcome, MemoryBoundedChild::Outcome::True) << "the read hung, grew past its bound or crashed";
    const QStringList told = result.text.split(QLatin1Char('\n'));
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0].toStdString(), SuiteFiles::CameraDevice.name);
    const std::string refusal = told[1].toStdString();
    const std::string logLine = std::string(SuiteFiles::TransportSettings.name) + " not read: ";
    if (kind.reason.empty()) {
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(contentsOf(log).find(logLine), std::string::npos) << contentsOf(log);
    } else {
        EXPECT_NE(refusal.find(kind.reason), std::string::npos) << refusal;
        EXPECT_NE(contentsOf(log).find(logLine + refusal), std::string::npos) << contentsOf(log);
    }
    EXPECT_EQ(fingerprint(path), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PortSettingsKinds, testing::ValuesIn(settingsKinds),
                         [](const testing::TestParamInfo<SettingsKind>& info) { return std::string(info.param.name); });

namespace {

// Portlink.log's place (Portlink.log in the case's folder) and what the case puts there first.
struct LinkCase {
    const char* name;
    std::function<bool(const QString& folder)> make;
    const char* landsIn; // the file the log is written to, relative to the folder; null when refused
    const char* reason;  // what the refusal says
};

void PrintTo(const LinkCase& each, std::ostream* out)
{
    *out << each.name;
}

bool link(const QString& folder, const char* name, const std::string& target)
{
    return ::symlink(target.c_str(), native(folder + QLatin1Char('/') + QLatin1String(name)).c_str()) == 0;
}

const LinkCase linkCases[] = {
    {"DanglingLinkBeside", [](const QString& f) { return link(f, "Portlink.log", "made.log"); }, "made.log", nullptr},
    {"DanglingLinkByFullPath",
     [](const QString& f) { return QDir(f).mkdir(QStringLiteral("logs")) && link(f, "Portlink.log", native(f) + "/logs/made.log"); },
     "logs/made.log", nullptr},
    // Taken against the link's own folder, never against the working folder.
    {"DanglingLinkUpAndAcross",
     [](const QString& f) {
         return QDir(f).mkdir(QStringLiteral("logs")) && QDir(f).mkdir(QStringLiteral("sub"))
             && link(f, "Portlink.log", "sub/hop") && link(f, "sub/hop", "../logs/made.log");
     },
     "logs/made.log", nullptr},
    {"LinkToARegularFile",
     [](const QString& f) {
         std::ofstream(native(f) + "/old.log") << "an older log\n";
         return link(f, "Portlink.log", "old.log");
     },
     "old.log", nullptr},
    {"LinkIntoAMissingFolder", [](const QString& f) { return link(f, "Portlink.log", "gone/made.log"); }, nullptr,
     std::strerror(ENOENT)},
    {"LinkLoop", [](const QString& f) { return HostileFiles::make(Kind::LinkLoop, f + QStringLiteral("/Portlink.log")); },
     nullptr, "its symbolic links lead round in a loop"},
    {"DeviceLink", [](const QString& f) { return HostileFiles::make(Kind::DeviceLink, f + QStringLiteral("/Portlink.log")); },
     nullptr, "not a regular file"},
};

class PortLogLinks : public testing::TestWithParam<LinkCase> {
protected:
    QTemporaryDir folder;
};

// Every name the case made, and what each is.
std::string everyName(const QString& folder)
{
    std::string names;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names += name.toStdString() + ": " + fingerprint(native(folder + QLatin1Char('/') + name)) + '\n';
    return names;
}

} // namespace

// A link is written through: the log is made (or replaced) where the chain of links ends,
// whatever the working folder, and every link stays. Where it leads round or into no folder,
// or to no regular file, nothing is written and the reason is told.
TEST_P(PortLogLinks, AreWrittenThroughOrRefused)
{
    const LinkCase& each = GetParam();
    const QString here = folder.path();
    ASSERT_TRUE(each.make(here));
    const std::string log = native(here) + "/Portlink.log";
    const std::string linkBefore = fingerprint(log);
    const std::string before = everyName(here);
    const std::string bytes = "12:00:00.000 [1] open /dev/ttyACM0\n";

    std::string reason;
    const PortFiles::WriteOutcome outcome = PortFiles::writeWhole(log, bytes, &reason);
    EXPECT_EQ(fingerprint(log), linkBefore) << "the link itself changed";
    if (each.landsIn) {
        EXPECT_EQ(outcome, PortFiles::WriteOutcome::Written) << reason;
        EXPECT_EQ(contentsOf(native(here) + '/' + each.landsIn), bytes);
    } else {
        EXPECT_EQ(outcome, PortFiles::WriteOutcome::Failed);
        EXPECT_NE(reason.find(each.reason), std::string::npos) << reason;
        EXPECT_EQ(everyName(here), before) << "something was written";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLink, PortLogLinks, testing::ValuesIn(linkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

using PortLogSharedFolderLinks = SharedFolderLinks::LinkCaseTest;

// The transport's writer follows links by the rule of every other writer: another user's link
// in a folder that is sticky and writable by all, wherever on the way it stands, is refused with
// the link and why, as is a chain longer than the system follows, and nothing is written anywhere.
TEST_P(PortLogSharedFolderLinks, AreFollowedOnlyAsTheSystemWouldFollowThem)
{
    makeCase(QString::fromLatin1(SuiteFiles::TransportLog.name));
    if (IsSkipped())
        return;
    std::string reason;
    const PortFiles::WriteOutcome outcome =
        PortFiles::writeWhole(native(made.written), "12:00:00.000 [1] open /dev/ttyACM0\n", &reason);
    expectKept(outcome == PortFiles::WriteOutcome::Written, QString::fromStdString(reason));
}

INSTANTIATE_TEST_SUITE_P(EveryCase, PortLogSharedFolderLinks, testing::ValuesIn(SharedFolderLinks::cases()),
                         SharedFolderLinks::caseName);

using SavedLogSharedFolderLinks = SharedFolderLinks::LinkCaseTest;

// The log asked for where a link stands that the rule does not follow goes to the config folder
// instead, and says where it was to go and why not, on its first line and on standard error;
// where the links are followed, it lands at the chain's end and nothing goes elsewhere.
TEST_P(SavedLogSharedFolderLinks, GoWhereTheyLeadOrTheLogSaysWhereItWentInstead)
{
    makeCase(QString::fromLatin1(SuiteFiles::TransportLog.name));
    if (IsSkipped())
        return;
    const TemporaryConfigHome config;
    const std::string fallback = native(config.path()) + "/pyrelle/" + SuiteFiles::TransportLog.name;
    PortlinkLibrary link;
    testing::internal::CaptureStderr();
    const int saved = link.saveLog(native(made.written).c_str());
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saved, 1);
    const bool followed = GetParam().outcome == SharedFolderLinks::Outcome::Followed;
    expectKept(followed, QString::fromStdString(told));
    if (followed) {
        EXPECT_FALSE(QFile::exists(QString::fromStdString(fallback)));
        EXPECT_EQ(told, "");
        return;
    }
    const std::string notWritten = "Portlink: the log was not written to " + native(made.written) + ": "
        + reason().toStdString();
    const std::string written = contentsOf(fallback);
    EXPECT_EQ(written.substr(0, written.find('\n')), notWritten + "; it was written here instead");
    EXPECT_EQ(told, notWritten + "; it was written to " + fallback + " instead\n");
}

INSTANTIATE_TEST_SUITE_P(EveryCase, SavedLogSharedFolderLinks, testing::ValuesIn(SharedFolderLinks::cases()),
                         SharedFolderLinks::caseName);
