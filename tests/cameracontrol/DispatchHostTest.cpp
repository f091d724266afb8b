// Finding and creating the control by its ProgID, and the control's messages in the host.

#include "SimulatorProcess.h"

#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/host/DispatchHost.h"
#include "platform/SettingsStore.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString progId = QLatin1String(ControlIdentity::ProgId);

QString controlLibrary()
{
    return SimulatorProcess::binaryDir() + QStringLiteral("/bin/") + QLatin1String(ControlIdentity::LibraryFileName);
}

int regcontrol(const QStringList& arguments)
{
    return QProcess::execute(SimulatorProcess::binaryDir() + QStringLiteral("/bin/regcontrol"), arguments);
}

} // namespace

TEST(DispatchHost, CreatesTheControlOnlyWhileItIsRegistered)
{
    TemporaryConfigHome home;
    QString error;
    EXPECT_EQ(DispatchHost::create(progId, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("not registered")));

    ASSERT_EQ(regcontrol({controlLibrary()}), 0);
    EXPECT_NE(DispatchHost::create(progId, &error), nullptr);
    EXPECT_EQ(DispatchHost::create(QStringLiteral("Other.Control.1"), &error), nullptr);

    ASSERT_EQ(regcontrol({QStringLiteral("-u"), controlLibrary()}), 0);
    EXPECT_EQ(DispatchHost::create(progId, &error), nullptr);
}

// A registration that was not kept is no success: regcontrol ends with 1 and says which
// store and why, for a registration and for its removal alike.
TEST(DispatchHost, RegcontrolFailsWithTheReasonWhenTheStoreIsNotWritten)
{
    TemporaryConfigHome home;
    const QString store = SettingsStore::filePath();
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, store));
    for (const QStringList &arguments : {QStringList{controlLibrary()}, QStringList{QStringLiteral("-u"), controlLibrary()}}) {
        QProcess process;
        process.start(SimulatorProcess::binaryDir() + QStringLiteral("/bin/regcontrol"), arguments);
        ASSERT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitCode(), 1) << arguments.join(' ').toStdString();
        const QString said = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_TRUE(said.contains(store + QStringLiteral(": not a regular file"))) << said.toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
    EXPECT_EQ(DispatchHost::create(progId), nullptr);
}

// A library that is no regular file is never handed to the loader, which would wait for a
// pipe's writer for ever.
TEST(DispatchHost, ALibraryThatIsNoRegularFileIsRefused)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QLatin1String(ControlIdentity::LibraryFileName));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, pipe));
    QString error;
    EXPECT_EQ(DispatchHost::createFromLibrary(pipe, progId, &error), nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot load %1: ").arg(pipe))) << error.toStdString();
    QProcess process;
    process.start(SimulatorProcess::binaryDir() + QStringLiteral("/bin/regcontrol"), {pipe});
    ASSERT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()),
              QStringLiteral("regcontrol: cannot load %1: not a regular file\n").arg(pipe));
}

TEST(DispatchHost, LibraryRefusesAnotherProgId)
{
    QString error;
    EXPECT_EQ(DispatchHost::createFromLibrary(controlLibrary(), QStringLiteral("Other.Control.1"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("does not serve")));
}

TEST(DispatchHost, ControlMessagesAreMessageBoxesOfTheCurrentDialogs)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("VelnorCameraT5918DownloadControl Control, Version 1.0"))
        .withTitle(QStringLiteral("About VelnorCameraT5918DownloadControl Control"));
    const auto host = DispatchHost::createFromLibrary(controlLibrary(), progId);
    ASSERT_NE(host, nullptr);
    host->invoke(ControlDispatch::AboutBox);
    EXPECT_EQ(host->lastInvokeResult(), ControlDispatch::InvokeOk);
    EXPECT_EQ(dialogs.shown().size(), 1);
}
