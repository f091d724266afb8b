// The results and GetLastError codes of each method, through the dispatch interface.

#include "ControlFixture.h"

#include "cameracontrol/CVelnorCameraT5918DownloadControlCtrl.h"
#include "platform/testing/UnconfirmedFolderSync.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

using namespace ControlDispatch;

// The card serves three folders: the root with IMG0001.SIT (2000 bytes) as folder 0, DIR1 with
// IMG0002.SIT (3000 bytes) as folder 1, and EMPTY with no files as folder 2.
class ControlErrorCodesTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        writeCard({{QStringLiteral("IMG0001.SIT"), 2000}, {QStringLiteral("DIR1/IMG0002.SIT"), 3000}});
        // writeCard only makes folders that hold a file, so the folder without files is made here.
        QDir().mkpath(cardPath(QStringLiteral("EMPTY")));
        ASSERT_TRUE(startSimulator());
        ASSERT_TRUE(createControl());
    }

    // Calls the method, which must fail, and answers the devices the host heard did not open:
    // one for each time the control tried the device.
    QStringList devicesNotOpenedBy(int dispId)
    {
        QStringList heard;
        // The lambda holds a reference to the local list, so the handler is cleared before
        // returning; otherwise a later message would write into a list that no longer exists.
        m_host->setDeviceNotOpenedHandler([&heard](const QString& device, const QString&) { heard << device; });
        EXPECT_FALSE(call(dispId).toBool());
        m_host->setDeviceNotOpenedHandler({});
        return heard;
    }
};

TEST_F(ControlErrorCodesTest, EveryMethodFailsWithCodeOneBeforeInit)
{
    // 4000 bytes hold either file on the card, so a buffer that is too small cannot be why GetFile
    // fails here.
    QByteArray memory(4000, '\0');
    const QVariant buffer = QVariant::fromValue(DispatchBuffer{memory.data(), memory.size()});
    struct Case {
        int dispId;
        QVariantList args;
        QVariant expected;
    };
    const Case cases[] = {
        {GetCF, {}, false},
        {HowManyFolders, {}, -1},
        {HowManyFiles, {0}, -1},
        {GetFolderName, {0}, QString()},
        {GetFileName, {0, 0}, QString()},
        {GetFile, {0, 0, buffer}, false},
        {DownloadFile, {0, 0, targetPath(QStringLiteral("x"))}, false},
        {DeleteAll, {}, false},
        {GetFileSize, {0, 0}, -1},
    };
    for (const auto& c : cases) {
        call(GetCF); // leaves a nonzero code that each case must set again
        const QVariant result = call(c.dispId, c.args);
        EXPECT_EQ(result, c.expected) << "dispatch ID " << c.dispId;
        // A null and an empty QString compare equal, so nullness is checked on its own: before
        // Init the control must answer a null string, not "".
        if (c.expected.typeId() == QMetaType::QString) {
            EXPECT_TRUE(result.toString().isNull()) << "dispatch ID " << c.dispId;
        }
        EXPECT_EQ(lastError(), 1) << "dispatch ID " << c.dispId;
    }
    // UnInit before Init also sets code 1, and because nothing reached the target or the
    // simulator, no case touched the camera or the disk.
    call(UnInit);
    EXPECT_EQ(lastError(), 1);
    EXPECT_TRUE(targetEntries().isEmpty());
    EXPECT_TRUE(sentLines().isEmpty());
}

TEST_F(ControlErrorCodesTest, FolderAndFileIndexesAreChecked)
{
    ASSERT_TRUE(connectAndReadCard());
    ASSERT_EQ(call(HowManyFolders).toInt(), 3); // root, DIR1, EMPTY
    EXPECT_EQ(lastError(), 0);

    struct Case {
        int dispId;
        QVariantList args;
        QVariant expected;
        int code;
    };
    // A bad folder index gives code 2 and a bad file index gives 4. {2, 0} asks for file 0 in
    // EMPTY, which has none, so it gives 4; {-1, 0} gives 2, so a bad folder is reported even when
    // a file index is also given.
    const Case cases[] = {
        {HowManyFiles, {-1}, -1, 2},
        {HowManyFiles, {3}, -1, 2},
        {HowManyFiles, {1}, 1, 0},
        {GetFolderName, {3}, QString(), 2},
        {GetFolderName, {2}, QStringLiteral("EMPTY"), 0},
        {GetFileName, {0, 1}, QString(), 4},
        {GetFileName, {0, -1}, QString(), 4},
        {GetFileName, {2, 0}, QString(), 4},
        {GetFileSize, {0, 1}, -1, 4},
        {GetFileSize, {-1, 0}, -1, 2},
        {GetFileSize, {1, 0}, 3000, 0},
    };
    for (const auto& c : cases) {
        const QVariant result = call(c.dispId, c.args);
        // Only the first argument is printed, which is enough to tell the cases apart.
        EXPECT_EQ(result, c.expected) << "dispatch ID " << c.dispId << " " << c.args[0].toInt() << " gave "
                                      << result.toString().toStdString();
        EXPECT_EQ(lastError(), c.code) << "dispatch ID " << c.dispId;
    }
}

TEST_F(ControlErrorCodesTest, TransfersRefuseBadIndexesAndBuffersWithoutAskingTheCamera)
{
    ASSERT_TRUE(connectAndReadCard());
    // 100 bytes is less than the 2000 of IMG0001.SIT; 2000 is exactly its size, so a buffer of the
    // file's own size is accepted.
    QByteArray small(100, '\0');
    QByteArray enough(2000, '\0');
    struct Case {
        int dispId;
        QVariantList args;
        int code;
    };
    // For GetFile, a missing or too small buffer gives 4 and a file index past the one file in the
    // root gives 5, while for DownloadFile a bad file index gives 4; a bad folder gives 2 for
    // both.
    const Case cases[] = {
        {GetFile, {0, 0, 0}, 4},
        {GetFile, {0, 0, QVariant::fromValue(DispatchBuffer{small.data(), small.size()})}, 4},
        {GetFile, {0, 1, QVariant::fromValue(DispatchBuffer{enough.data(), enough.size()})}, 5},
        {GetFile, {0, 499, QVariant::fromValue(DispatchBuffer{enough.data(), enough.size()})}, 5},
        {GetFile, {0, 500, QVariant::fromValue(DispatchBuffer{enough.data(), enough.size()})}, 5},
        {GetFile, {5, 0, QVariant::fromValue(DispatchBuffer{enough.data(), enough.size()})}, 2},
        {DownloadFile, {0, 1, targetPath(QStringLiteral("x"))}, 4},
        {DownloadFile, {0, -1, targetPath(QStringLiteral("x"))}, 4},
        {DownloadFile, {3, 0, targetPath(QStringLiteral("x"))}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call(c.dispId, c.args), false) << "dispatch ID " << c.dispId;
        EXPECT_EQ(lastError(), c.code) << "dispatch ID " << c.dispId;
    }
    // No FOPN line was sent, so every one of these checks is made before the camera is asked for
    // the file.
    EXPECT_EQ(commandsSent(QStringLiteral("FOPN")), 0);
    EXPECT_TRUE(targetEntries().isEmpty());
}

TEST_F(ControlErrorCodesTest, DownloadIntoAMissingFolderLeavesNoFile)
{
    ASSERT_TRUE(connectAndReadCard());
    const QString missing = targetPath(QStringLiteral("no/such/IMG0001.SIT"));
    EXPECT_FALSE(call(DownloadFile, {0, 0, missing}).toBool());
    // Code 8 is the local file that could not be written, after the camera file was opened.
    EXPECT_EQ(lastError(), 8);
    // Neither the file nor any partial copy remains in the target folder.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(targetEntries().isEmpty());
    // The camera file was closed again: the next transfer works.
    EXPECT_TRUE(call(DownloadFile, {0, 0, targetPath(QStringLiteral("IMG0001.SIT"))}).toBool());
}

// The host hears which local file could not be written and the system's reason, so that it
// can tell its user why; a transfer that succeeds tells it nothing.
TEST_F(ControlErrorCodesTest, TheHostHearsWhyALocalFileCouldNotBeWritten)
{
    ASSERT_TRUE(connectAndReadCard());
    QStringList heard;
    // Entries arrive in pairs: the path, then the reason.
    m_host->setWriteFailureHandler([&](const QString& path, const QString& why) { heard << path << why; });
    const QString missing = targetPath(QStringLiteral("no/such/IMG0001.SIT"));
    EXPECT_FALSE(call(DownloadFile, {0, 0, missing}).toBool());
    // The missing folders make the open fail with ENOENT, and the host gets that error's text for
    // the exact path it asked for.
    EXPECT_EQ(heard, (QStringList{missing, QString::fromLocal8Bit(std::strerror(ENOENT))}));
    heard.clear();
    EXPECT_TRUE(call(DownloadFile, {0, 0, targetPath(QStringLiteral("IMG0001.SIT"))}).toBool());
    EXPECT_TRUE(heard.isEmpty());
}

// A download in place whose folder entry the disk did not confirm is downloaded: the camera's
// file is under its name, and the host hears of the doubt with the system's reason.
TEST_F(ControlErrorCodesTest, ADownloadTheDiskDidNotConfirmIsDoneAndTheHostHearsWhy)
{
    // The host is implemented in the test and the control is constructed directly, not through
    // DispatchHost, so that localWriteNotConfirmed can be observed.
    struct DoubtingHost : CameraHost {
        QStringList heard;
        void showMessage(const char*, const char*) override {}
        void beginWaitCursor() override {}
        void endWaitCursor() override {}
        void localWriteNotConfirmed(std::string_view path, std::string_view why) override
        {
            heard << QString::fromUtf8(path.data(), qsizetype(path.size()))
                  << QString::fromUtf8(why.data(), qsizetype(why.size()));
        }
    } host;
    // The control in this process, so that the disk it writes through is the test's.
    CVelnorCameraT5918DownloadControlCtrl control(&host);
    // The transport is loaded from the build's bin folder; its result is not checked because the
    // ASSERT on Init covers a failed load.
    control.Link().ConnectLibrary(QFile::encodeName(SimulatorProcess::binaryDir() + QStringLiteral("/bin/Portlink.so")));
    ASSERT_TRUE(control.Init());
    ASSERT_TRUE(control.GetCF());
    const QString target = targetPath(QStringLiteral("IMG0001.SIT"));
    {
        // Scoped so that only this download runs while the disk does not confirm folder entries;
        // the checks after the block see the normal disk.
        const UnconfirmedFolderSync disk;
        EXPECT_TRUE(control.DownloadFile(0, 0, QFile::encodeName(target).constData()));
    }
    // The doubt does not turn into an error: code 0, the card's bytes under the target name, one
    // entry in the folder, and the host told the path with the EIO text.
    EXPECT_EQ(control.GetLastError(), 0);
    QFile downloaded(target);
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(downloaded.readAll(), cardBytes(QStringLiteral("IMG0001.SIT")));
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("IMG0001.SIT")});
    EXPECT_EQ(host.heard, (QStringList{target, QString::fromLocal8Bit(std::strerror(EIO))}));
    // The connection is released before the control leaves scope.
    control.UnInit();
}

TEST_F(ControlErrorCodesTest, CardWithoutFoldersHasTheRootRecordOnly)
{
    // With DIR1 and EMPTY gone, the card holds only IMG0001.SIT in its root.
    QDir(cardPath(QStringLiteral("DIR1"))).removeRecursively();
    QDir(cardPath(QStringLiteral("EMPTY"))).removeRecursively();
    // The old control is dropped before a new simulator is started on the changed card and a new
    // control is created.
    m_host.reset();
    ASSERT_TRUE(startSimulator());
    ASSERT_TRUE(createControl());
    ASSERT_TRUE(connectAndReadCard());
    // The root is still reported as one folder, holding its one file.
    EXPECT_EQ(call(HowManyFolders).toInt(), 1);
    EXPECT_EQ(lastError(), 0);
    EXPECT_EQ(call(HowManyFiles, {0}).toInt(), 1);
}

TEST_F(ControlErrorCodesTest, SecondInitReleasesTheFirstConnectionAndTellsTheTruth)
{
    ASSERT_TRUE(call(Init).toBool());
    ASSERT_TRUE(call(Init).toBool());
    // The first connection was closed (keys unlocked) before the second greeting.
    const QStringList lines = sentLines();
    // indexOf finds the first unlock, the first connection's close; the very next line must be the
    // second connection's lock.
    const int unlock = lines.indexOf(QStringLiteral("KYLC 0"));
    ASSERT_GE(unlock, 0);
    EXPECT_EQ(lines.mid(unlock + 1, 1), QStringList{QStringLiteral("KYLC 1")});

    m_simulator.reset(); // the camera goes away
    // With the simulator gone, Init tries the device once, tells the host, and sets code 1;
    // HowManyFolders answering -1 shows the control now counts as not initialized.
    EXPECT_EQ(devicesNotOpenedBy(Init).size(), 1); // tried once, and the host was told
    EXPECT_EQ(lastError(), 1);
    EXPECT_EQ(call(HowManyFolders).toInt(), -1);
}

TEST_F(ControlErrorCodesTest, FailedCardReadKeepsTheRecordsOfTheLastOne)
{
    ASSERT_TRUE(connectAndReadCard());
    m_simulator.reset();
    // The failed read sets code 2, but the three folders and the file names of the earlier read
    // can still be used.
    EXPECT_FALSE(call(GetCF).toBool());
    EXPECT_EQ(lastError(), 2);
    EXPECT_EQ(call(HowManyFolders).toInt(), 3);
    EXPECT_EQ(call(GetFileName, {1, 0}).toString(), QStringLiteral("IMG0002.SIT"));
}

TEST_F(ControlErrorCodesTest, InitWithoutACameraFailsQuickly)
{
    m_simulator.reset();
    const QString device = m_root.filePath(QStringLiteral("no-such-device"));
    // The transport is pointed at a device path that does not exist, and the host hears exactly
    // that path once.
    qputenv("PORTLINK_DEVICE", device.toUtf8());
    EXPECT_EQ(devicesNotOpenedBy(Init), QStringList{device}); // tried once, and the host was told
    EXPECT_EQ(lastError(), 1);
    // The failure is reported through the handler alone; no message box is shown.
    EXPECT_TRUE(m_messages.isEmpty());
    // Every check above is an EXPECT, so this line runs even when one of them fails and the
    // variable does not leak into later tests.
    qunsetenv("PORTLINK_DEVICE");
}

TEST_F(ControlErrorCodesTest, CallsThatCannotReachAMethodAreRefused)
{
    struct Case {
        int dispId;
        QVariantList args;
        int invokeResult;
    };
    // IDs 99 and 0 name no method; a missing or extra argument is a bad count; a string for an
    // index, a number for a path or a string for a buffer is a type mismatch; 40000 does not fit
    // the index parameter and is an overflow.
    const Case cases[] = {
        {99, {}, InvokeMemberNotFound},
        {0, {}, InvokeMemberNotFound},
        {HowManyFiles, {}, InvokeBadParamCount},
        {Init, {1}, InvokeBadParamCount},
        {HowManyFiles, {QStringLiteral("one")}, InvokeTypeMismatch},
        {HowManyFiles, {40000}, InvokeOverflow},
        {DownloadFile, {0, 0, 5}, InvokeTypeMismatch},
        {GetFile, {0, 0, QStringLiteral("memory")}, InvokeTypeMismatch},
    };
    for (const auto& c : cases) {
        // A refused call returns an invalid QVariant, and only the host's last invoke result tells
        // why.
        EXPECT_FALSE(call(c.dispId, c.args).isValid());
        EXPECT_EQ(m_host->lastInvokeResult(), c.invokeResult) << "dispatch ID " << c.dispId;
    }
}

// The control without its transport library: one message, not one per attempt.
TEST(ControlWithoutTransport, InitShowsTheMissingLibraryOnce)
{
    struct RecordingHost : CameraHost {
        QStringList messages;
        void showMessage(const char*, const char* text) override { messages << QString::fromUtf8(text); }
        void beginWaitCursor() override {}
        void endWaitCursor() override {}
    } host;
    CVelnorCameraT5918DownloadControlCtrl control(&host);
    // ConnectLibrary returns 0 when the library is missing; any message it showed is cleared so
    // that only the messages from Init are counted.
    EXPECT_EQ(control.Link().ConnectLibrary("NoSuchTransport.so"), 0);
    host.messages.clear();
    // Init fails with code 1 and shows the missing library in one message, not one per attempt.
    EXPECT_FALSE(control.Init());
    EXPECT_EQ(control.GetLastError(), 1);
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("Cannot find file to load the library [NoSuchTransport.so]")});
}
