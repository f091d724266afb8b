#include "platform/DiskCalls.h"
#include "platform/WholeFileBatch.h"
#include "platform/testing/CountingDisk.h"
#include "platform/testing/FileSizeBoundedChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

#include <sys/stat.h>

namespace {

using Failure = WholeFileWriter::Failure;

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

class WholeFileBatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const QString &target : {bmp, jpeg}) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old " + target.right(3).toLatin1());
        }
    }
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    std::vector<WholeFileBatch::Outcome> writeBoth(QByteArrayView bmpBytes = "new bmp", QByteArrayView jpegBytes = "new jpg")
    {
        const WholeFileBatch::File files[] = {{bmp, bmpBytes}, {jpeg, jpegBytes}};
        return WholeFileBatch::writeWhole(files);
    }

    QTemporaryDir folder;
    const QString bmp = folder.filePath(QStringLiteral("IMG0001.bmp"));
    const QString jpeg = folder.filePath(QStringLiteral("IMG0001.jpg"));
};

// Each file is synced, and the folder they are renamed into once for both; a new file is made
// as an old one is replaced, with the old one's permissions.
TEST_F(WholeFileBatchTest, WritesEveryFileWholeAndSyncsTheirFolderOnce)
{
    ASSERT_TRUE(QFile::setPermissions(bmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QString made = folder.filePath(QStringLiteral("IMG0001.txt"));
    const QString elsewhere = folder.filePath(QStringLiteral("sub/IMG0001.bmp"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QByteArray large(300000, 'b');
    CountingDisk disk;
    const WholeFileBatch::File files[] = {{bmp, large}, {jpeg, "new jpg"}, {made, ""}, {elsewhere, "in sub"}};
    const std::vector<WholeFileBatch::Outcome> outcomes = WholeFileBatch::writeWhole(files);
    ASSERT_EQ(outcomes.size(), 4u);
    for (const WholeFileBatch::Outcome &outcome : outcomes) {
        EXPECT_TRUE(outcome.written());
        EXPECT_TRUE(outcome.errorText.isEmpty());
    }
    EXPECT_EQ(contentsOf(bmp), large);
    EXPECT_EQ(contentsOf(jpeg), "new jpg");
    EXPECT_TRUE(QFile::exists(made));
    EXPECT_EQ(contentsOf(elsewhere), "in sub");
    EXPECT_EQ(QFile::permissions(bmp) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(disk.fileSyncs, 4);
    EXPECT_EQ(disk.folderSyncs, 2); // one for each folder
    EXPECT_EQ(disk.syncedFolders.size(), 2u);
    EXPECT_EQ(filesInFolder(), (QStringList{"IMG0001.bmp", "IMG0001.jpg", "IMG0001.txt"}));
    EXPECT_EQ(QDir(folder.filePath("sub")).entryList(QDir::Files | QDir::Hidden), QStringList{"IMG0001.bmp"});
}

// A failure at any step of putting the files on disk keeps each old file and leaves no partial
// one; each file tells what failed and the system's reason, as a file written alone does. A
// failed sync of the folder leaves both new files in place, unconfirmed.
TEST_F(WholeFileBatchTest, AFailedSyncOrCloseKeepsEveryOldFileAndSaysWhy)
{
    struct Case
    {
        const char *what;
        CountingDisk::Step failing;
        bool newInPlace;
        Failure failure;
    };
    const Case cases[] = {
        {"the files' sync", CountingDisk::Step::FileSync, false, Failure::WriteFailed},
        {"the files' close", CountingDisk::Step::Close, false, Failure::WriteFailed},
        {"the folder's sync", CountingDisk::Step::FolderSync, true, Failure::NotConfirmed},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        {
            CountingDisk disk(each.failing);
            const std::vector<WholeFileBatch::Outcome> outcomes = writeBoth();
            ASSERT_EQ(outcomes.size(), 2u);
            for (const WholeFileBatch::Outcome &outcome : outcomes) {
                EXPECT_FALSE(outcome.written());
                EXPECT_EQ(outcome.failure, each.failure);
                EXPECT_EQ(outcome.errorText, reasonOf(EIO));
            }
            EXPECT_EQ(disk.folderSyncs, each.newInPlace ? 1 : 0);
        }
        EXPECT_EQ(contentsOf(bmp), each.newInPlace ? "new bmp" : "the old bmp");
        EXPECT_EQ(contentsOf(jpeg), each.newInPlace ? "new jpg" : "the old jpg");
        EXPECT_EQ(filesInFolder(), (QStringList{"IMG0001.bmp", "IMG0001.jpg"}));
        const WholeFileBatch::File oldFiles[] = {{bmp, "the old bmp"}, {jpeg, "the old jpg"}};
        for (const WholeFileBatch::Outcome &outcome : WholeFileBatch::writeWhole(oldFiles))
            ASSERT_TRUE(outcome.written());
    }
}

// A file that cannot be made or written is told on its own: the others are written, and the
// folder is synced for them.
TEST_F(WholeFileBatchTest, AFileThatCannotBeWrittenKeepsNoOtherFromTheDisk)
{
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
        Failure failure;
        QString reason;
    };
    const Case cases[] = {
        {"a read-only target",
         [&] { ASSERT_TRUE(QFile::setPermissions(bmp, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther)); },
         Failure::NotCreated, reasonOf(EACCES)},
        {"a folder in the target's place",
         [&] {
             ASSERT_TRUE(QFile::remove(bmp));
             ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("IMG0001.bmp")));
         },
         Failure::NotCreated, reasonOf(EISDIR)},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        each.prepare();
        CountingDisk disk;
        const std::vector<WholeFileBatch::Outcome> outcomes = writeBoth();
        ASSERT_EQ(outcomes.size(), 2u);
        EXPECT_EQ(outcomes[0].failure, each.failure);
        EXPECT_EQ(outcomes[0].errorText, each.reason);
        EXPECT_TRUE(outcomes[1].written());
        EXPECT_EQ(contentsOf(jpeg), "new jpg");
        EXPECT_EQ(disk.folderSyncs, 1);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"IMG0001.bmp", "IMG0001.jpg"}));
        // As it was for the next case.
        QFile::setPermissions(bmp, QFile::ReadOwner | QFile::WriteOwner);
        QDir(folder.path()).rmdir(QStringLiteral("IMG0001.bmp"));
        QFile old(bmp);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old bmp");
    }
}

// A full disk refuses the large file's last bytes: it keeps its old file and says why, and the
// small file is written all the same.
TEST_F(WholeFileBatchTest, AWriteTheDiskRefusesKeepsThatOldFileAndWritesTheOthers)
{
    const FileSizeBoundedChild::Result result = FileSizeBoundedChild::run(
        [&](QString &text) {
            const QByteArray tooLarge(6000, 'n');
            const std::vector<WholeFileBatch::Outcome> outcomes = writeBoth(tooLarge, "new jpg");
            text = outcomes[0].errorText;
            return outcomes[0].failure == Failure::WriteFailed && outcomes[1].written();
        },
        4096);
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.answer);
    EXPECT_EQ(result.text, reasonOf(EFBIG));
    EXPECT_EQ(contentsOf(bmp), "the old bmp");
    EXPECT_EQ(contentsOf(jpeg), "new jpg");
    EXPECT_EQ(filesInFolder(), (QStringList{"IMG0001.bmp", "IMG0001.jpg"}));
}

TEST_F(WholeFileBatchTest, NothingToWriteWritesNothing)
{
    CountingDisk disk;
    EXPECT_TRUE(WholeFileBatch::writeWhole({}).empty());
    EXPECT_EQ(disk.fileSyncs + disk.folderSyncs, 0);
}
