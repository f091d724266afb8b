// Finding and creating the control by its ProgID, and the control's messages in the host.

#include "SimulatorProcess.h"

#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/host/DispatchHost.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QProcess>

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
