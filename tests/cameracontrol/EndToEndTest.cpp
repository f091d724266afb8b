// A host loads the control by its ProgID and drives it through the dispatch interface
// against the camera simulator, as the download windows do.

#include "ControlFixture.h"

#include "cameracontrol/ControlRegistry.h"

#include <QFile>

#include <vector>

using namespace ControlDispatch;

namespace {

const std::vector<std::pair<QString, qint64>> sampleCard = {
    {QStringLiteral("IMG0001.SIT"), 156160},
    {QStringLiteral("IMG0002.SIT"), 156200},
    {QStringLiteral("EMPTY.TXT"), 0},
    {QStringLiteral("DIR1/IMG0003.SIT"), 262144},
    {QStringLiteral("DIR1/IMG0004.SIT"), 262145},
    {QStringLiteral("DIR2/A.SIT"), 1000},
};

} // namespace

class EndToEndTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        std::vector<CardFile> files;
        for (const auto& [path, size] : sampleCard)
            files.push_back({path, size});
        writeCard(files);
        ASSERT_TRUE(startSimulator());
        ASSERT_TRUE(createControl());
    }
};

TEST_F(EndToEndTest, RegistrationRecordsTheLibraryPath)
{
    const QString path = ControlRegistry::LibraryPath(
        QStringLiteral("VELNORCAMERAT5918DOWNLOADCONTROL.VelnorCameraT5918DownloadControlCtrl.1"));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/VelnorCameraT5918DownloadControl.so")));
    EXPECT_TRUE(m_config.size() > 0 && QFile::exists(m_config + QStringLiteral("/pyrelle/settings.ini")));
    EXPECT_EQ(m_host->libraryPath(), path);
}

TEST_F(EndToEndTest, ListsTheCardAndDownloadsEveryFileByteForByte)
{
    ASSERT_TRUE(call(Init).toBool());
    EXPECT_EQ(lastError(), 0);
    ASSERT_TRUE(call(GetCF).toBool());
    EXPECT_EQ(lastError(), 0);

    ASSERT_EQ(call(HowManyFolders).toInt(), 3);
    const QStringList folderNames = {QStringLiteral("CF:\\"), QStringLiteral("DIR1"), QStringLiteral("DIR2")};
    const QStringList folderPaths = {QString(), QStringLiteral("DIR1/"), QStringLiteral("DIR2/")};
    const std::vector<QStringList> expectedFiles = {
        {QStringLiteral("EMPTY.TXT"), QStringLiteral("IMG0001.SIT"), QStringLiteral("IMG0002.SIT")},
        {QStringLiteral("IMG0003.SIT"), QStringLiteral("IMG0004.SIT")},
        {QStringLiteral("A.SIT")},
    };
    int downloaded = 0;
    for (int folder = 0; folder < 3; ++folder) {
        EXPECT_EQ(call(GetFolderName, {folder}).toString(), folderNames[folder]);
        const int count = call(HowManyFiles, {folder}).toInt();
        ASSERT_EQ(count, expectedFiles[folder].size());
        for (int file = 0; file < count; ++file) {
            const QString name = call(GetFileName, {folder, file}).toString();
            EXPECT_EQ(name, expectedFiles[folder][file]);
            const QString local = targetPath(name);
            ASSERT_TRUE(call(DownloadFile, {folder, file, local}).toBool()) << name.toStdString() << " code " << lastError();
            EXPECT_EQ(lastError(), 0);
            QFile copy(local);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), cardBytes(folderPaths[folder] + name)) << name.toStdString();
            EXPECT_EQ(call(GetFileSize, {folder, file}).toInt(), QFileInfo(local).size());
            ++downloaded;
        }
    }
    EXPECT_EQ(downloaded, 6);
    EXPECT_EQ(targetEntries().size(), 6); // no partial files left behind

    call(UnInit);
    EXPECT_EQ(lastError(), 0);
    EXPECT_EQ(call(HowManyFolders).toInt(), -1);
    EXPECT_EQ(lastError(), 1);
}

TEST_F(EndToEndTest, GetFileCopiesIntoTheHostsMemory)
{
    ASSERT_TRUE(connectAndReadCard());
    const int size = call(GetFileSize, {1, 1}).toInt();
    ASSERT_EQ(size, 262145);
    QByteArray memory(size, '\0');
    ASSERT_TRUE(call(GetFile, {1, 1, QVariant::fromValue(DispatchBuffer{memory.data(), memory.size()})}).toBool());
    EXPECT_EQ(lastError(), 0);
    EXPECT_EQ(memory, cardBytes(QStringLiteral("DIR1/IMG0004.SIT")));
}

// Chunk requests: at most 262144 bytes each, rounded up to whole 512-byte units.
TEST_F(EndToEndTest, FilesAreRequestedInRoundedChunks)
{
    ASSERT_TRUE(connectAndReadCard());
    struct Case {
        int folder;
        int file;
        QStringList requests;
    };
    const Case cases[] = {
        {0, 1, {QStringLiteral("FRDD 156160")}},
        {0, 2, {QStringLiteral("FRDD 156672")}},
        {1, 0, {QStringLiteral("FRDD 262144")}},
        {1, 1, {QStringLiteral("FRDD 262144"), QStringLiteral("FRDD 512")}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        const int before = sentLines().size();
        ASSERT_TRUE(call(DownloadFile, {c.folder, c.file, targetPath(QStringLiteral("x"))}).toBool());
        QStringList requests;
        for (const QString& line : sentLines().mid(before))
            if (line.startsWith(QStringLiteral("FRDD")))
                requests << line;
        EXPECT_EQ(requests, c.requests) << c.folder << "/" << c.file;
    }
}

TEST_F(EndToEndTest, ConnectionGreetsAndLeavesTheCameraUnlocked)
{
    ASSERT_TRUE(call(Init).toBool());
    call(UnInit);
    const QStringList lines = sentLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("KYLC 1"), QStringLiteral("EVTS 0,0,0,0,1,0,0,0,0,0,0"),
                                            QStringLiteral("RSTS 1"), QStringLiteral("RMPA 1")}));
    EXPECT_EQ(lines.last(), QStringLiteral("KYLC 0"));
}

TEST_F(EndToEndTest, CardReadWalksRootThenEachFolder)
{
    ASSERT_TRUE(connectAndReadCard());
    const QStringList lines = sentLines().mid(4);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("FCHD CF:\\"), QStringLiteral("FRDI 0"), QStringLiteral("FRDI 0"),
                                  QStringLiteral("FCHD CF:\\DIR1"), QStringLiteral("FRDI CF:\\DIR1"),
                                  QStringLiteral("FCHD CF:\\DIR2"), QStringLiteral("FRDI CF:\\DIR2")}));
}

TEST_F(EndToEndTest, DeleteAllLeavesOneEmptyRecordAndKeepsTheFolder)
{
    ASSERT_TRUE(connectAndReadCard());
    ASSERT_TRUE(call(DeleteAll).toBool());
    EXPECT_EQ(call(HowManyFolders).toInt(), 1);
    const QString name = call(GetFolderName, {0}).toString();
    EXPECT_TRUE(name.isEmpty() && !name.isNull());
    EXPECT_EQ(call(HowManyFiles, {0}).toInt(), 0);
    // The simulator formats only its own copy of the card.
    EXPECT_TRUE(QFile::exists(cardPath(QStringLiteral("IMG0001.SIT"))));
    ASSERT_TRUE(call(GetCF).toBool());
    EXPECT_EQ(call(HowManyFolders).toInt(), 1);
    EXPECT_EQ(call(HowManyFiles, {0}).toInt(), 0);
}

TEST_F(EndToEndTest, DownloadReplacesAnExistingFileOnlyWhenComplete)
{
    ASSERT_TRUE(connectAndReadCard());
    const QString local = targetPath(QStringLiteral("IMG0001.SIT"));
    QFile old(local);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    ASSERT_TRUE(call(DownloadFile, {0, 1, local}).toBool());
    QFile fresh(local);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_EQ(fresh.readAll(), cardBytes(QStringLiteral("IMG0001.SIT")));
}

TEST_F(EndToEndTest, AboutBoxGoesToTheHost)
{
    call(AboutBox);
    EXPECT_EQ(m_host->lastInvokeResult(), InvokeOk);
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("VelnorCameraT5918DownloadControl Control, Version 1.0")});
}

// A camera that takes its time over a chunk (it answers only once the test lets it): the host
// hears of the wait until the answer comes, a call of its own meanwhile is refused without
// reaching the camera, and the file arrives whole. The camera is let go only from within the
// host's wait, so the file arrives only when the host heard of it.
TEST_F(EndToEndTest, TheHostHearsOfTheWaitAndCannotCallTheControlMeanwhile)
{
    ASSERT_TRUE(startSimulator({QStringLiteral("hold@FRDD/1")}, SimulatorProcess::PatientTimeoutMs));
    ASSERT_TRUE(connectAndReadCard());
    const int listingsBefore = commandsSent(QStringLiteral("FRDI"));
    bool released = false;
    int callMeanwhile = InvokeOk;
    m_host->setWaitHandler([&] {
        if (released || commandsSent(QStringLiteral("FRDD")) == 0)
            return;
        call(GetCF);
        callMeanwhile = m_host->lastInvokeResult();
        released = true;
        m_simulator->releaseHeldReply();
    });
    const QString local = targetPath(QStringLiteral("IMG0001.SIT"));
    ASSERT_TRUE(call(DownloadFile, {0, 1, local}).toBool());
    EXPECT_TRUE(released);
    EXPECT_EQ(callMeanwhile, InvokeBusy);
    EXPECT_EQ(commandsSent(QStringLiteral("FRDI")), listingsBefore);
    QFile copy(local);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), cardBytes(QStringLiteral("IMG0001.SIT")));
}

// A control released while still connected says goodbye to the camera (its keys unlocked)
// without running the host's wait handler, which may reach what goes away with the host. The
// camera holds that goodbye, so the release waits out the time-out.
TEST_F(EndToEndTest, AControlReleasedWhileConnectedWaitsWithoutTheHostsHandler)
{
    ASSERT_TRUE(startSimulator({QStringLiteral("hold@KYLC")}));
    m_simulator->releaseHeldReply(); // the greeting's lock is answered at once
    ASSERT_TRUE(call(Init).toBool());
    bool releasing = false;
    int waitsWhileReleasing = 0;
    m_host->setWaitHandler([&] { waitsWhileReleasing += releasing ? 1 : 0; });
    releasing = true;
    m_host.reset();
    EXPECT_EQ(waitsWhileReleasing, 0);
    EXPECT_EQ(sentLines().last(), QStringLiteral("KYLC 0"));
}
