#include "cameracontrol/LocalFileWriter.h"

#include "platform/testing/FileSizeBoundedChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file the download must not disturb until the new one is complete.
bool writeOldFile(const QString &path)
{
    QFile old(path);
    return old.open(QIODevice::WriteOnly) && old.write("old") == 3;
}

int filesIn(const QTemporaryDir &folder)
{
    return int(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size());
}

TEST(LocalFileWriter, ChunksLandInOrderUnderTheFinalNameOnlyAtCommit)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("IMG0001.SIT"));
    ASSERT_TRUE(writeOldFile(target));

    LocalFileWriter writer(target.toStdString());
    ASSERT_TRUE(writer.begin());
    std::string chunk(300000, 'a');
    ASSERT_TRUE(writer.write(chunk.data(), long(chunk.size())));
    chunk.assign(1000, 'b');
    ASSERT_TRUE(writer.write(chunk.data(), long(chunk.size())));
    ASSERT_TRUE(writer.flush());
    EXPECT_EQ(contentsOf(target), QByteArray("old"));

    EXPECT_EQ(writer.commit(), LocalFileWriter::Committed);
    EXPECT_EQ(contentsOf(target), QByteArray(300000, 'a') + QByteArray(1000, 'b'));
    EXPECT_EQ(filesIn(folder), 1);
}

// Bytes written after a flush still reach the file: the commit syncs them itself.
TEST(LocalFileWriter, WritesAfterAFlushAreKept)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("IMG0004.SIT"));
    LocalFileWriter writer(target.toStdString());
    ASSERT_TRUE(writer.begin());
    ASSERT_TRUE(writer.write("head", 4));
    ASSERT_TRUE(writer.flush());
    ASSERT_TRUE(writer.write("tail", 4));
    EXPECT_EQ(writer.commit(), LocalFileWriter::Committed);
    EXPECT_EQ(contentsOf(target), QByteArray("headtail"));
}

TEST(LocalFileWriter, WithoutCommitNothingIsLeftAndTheOldFileStays)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("IMG0002.SIT"));
    ASSERT_TRUE(writeOldFile(target));
    {
        LocalFileWriter writer(target.toStdString());
        ASSERT_TRUE(writer.begin());
        const std::string chunk(5000, 'x');
        ASSERT_TRUE(writer.write(chunk.data(), long(chunk.size())));
        ASSERT_TRUE(writer.flush());
    }
    EXPECT_EQ(contentsOf(target), QByteArray("old"));
    EXPECT_EQ(filesIn(folder), 1);
}

TEST(LocalFileWriter, NoFolderMeansNoFile)
{
    QTemporaryDir folder;
    LocalFileWriter writer(folder.filePath(QStringLiteral("missing/IMG0003.SIT")).toStdString());
    EXPECT_FALSE(writer.begin());
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(writer.commit(), LocalFileWriter::NotCreated);
}

// A file removed before its download is the name itself, a link as a link, and only where a
// write of it would go: never a file behind another user's link in a folder open to all.
TEST(LocalFileWriter, AFileRemovedFirstIsTheNameItselfWhereAWriteWouldGo)
{
    QTemporaryDir folder;
    const QString users = folder.filePath(QStringLiteral("t"));
    const QString image = users + QStringLiteral("/IMG0003.SIT");
    const QString link = folder.filePath(QStringLiteral("IMG0003.SIT"));
    ASSERT_TRUE(QDir().mkpath(users) && writeOldFile(image) && QFile::link(image, link));
    EXPECT_TRUE(LocalFileWriter::removeName(link.toStdString()));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(image), "old");

    const QString shared = folder.filePath(QStringLiteral("s"));
    const QString foreign = shared + QStringLiteral("/dd");
    ASSERT_TRUE(QDir().mkpath(shared) && QFile::link(users, foreign));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    if (::lchown(QFile::encodeName(foreign).constData(), ::geteuid() == 65534 ? 65533 : 65534, gid_t(-1)) != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    EXPECT_FALSE(LocalFileWriter::removeName((foreign + QStringLiteral("/IMG0003.SIT")).toStdString()));
    EXPECT_EQ(contentsOf(image), "old");
}

// A disk that fills during the download: the commit fails, the old file stays, no partial
// file is left, and the writer says why.
TEST(LocalFileWriter, AWriteTheDiskRefusesFailsTheCommit)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("IMG0005.SIT"));
    ASSERT_TRUE(writeOldFile(target));
    const FileSizeBoundedChild::Result result = FileSizeBoundedChild::run(
        [&](QString &text) {
            LocalFileWriter writer(target.toStdString());
            const std::string chunk(3000, 'a');
            // The chunks answer as they may; what counts is that the commit does not pass.
            const bool begun = writer.begin();
            writer.write(chunk.data(), long(chunk.size()));
            writer.write(chunk.data(), long(chunk.size()));
            writer.flush();
            const bool committed = begun && writer.commit() == LocalFileWriter::Committed;
            text = QString::fromStdString(writer.errorText());
            return committed;
        },
        4096);
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(result.answer);
    EXPECT_EQ(result.text, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(contentsOf(target), QByteArray("old"));
    EXPECT_EQ(filesIn(folder), 1);
}

} // namespace
