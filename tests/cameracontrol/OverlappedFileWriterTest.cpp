/*
 * Tests the overlapped writer against a temporary folder, using the result values of
 * LocalFileWriter::commit. Chunks are handed over with write, the background flush is started, and
 * commit decides the outcome. A file already at the target keeps its old contents until commit
 * returns Committed. A writer destroyed without commit leaves only that old file. When the
 * target's folder does not exist, begin fails and commit reports NotCreated.
 */
#include "cameracontrol/OverlappedFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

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

TEST(OverlappedFileWriter, ChunksLandInOrderUnderTheFinalNameOnlyAtCommit)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("IMG0001.SIT"));
    ASSERT_TRUE(writeOldFile(target));

    OverlappedFileWriter writer(target.toStdString());
    ASSERT_TRUE(writer.begin());
    std::string chunk(300000, 'a');
    ASSERT_TRUE(writer.write(chunk.data(), long(chunk.size())));
    chunk.assign(1000, 'b'); // the caller's buffer is free again at once
    ASSERT_TRUE(writer.write(chunk.data(), long(chunk.size())));
    writer.flushInBackground();
    // Starting the background flush does not publish anything: the target still holds the bytes
    // written before the download.
    EXPECT_EQ(contentsOf(target), QByteArray("old"));

    EXPECT_EQ(writer.commit(), LocalFileWriter::Committed);
    const QByteArray written = contentsOf(target);
    EXPECT_EQ(written, QByteArray(300000, 'a') + QByteArray(1000, 'b'));
    // Hidden entries are counted too, so any leftover working file beside the target shows up as a
    // second entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(OverlappedFileWriter, WithoutCommitNothingIsLeftAndTheOldFileStays)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("IMG0002.SIT"));
    ASSERT_TRUE(writeOldFile(target));
    {
        OverlappedFileWriter writer(target.toStdString());
        ASSERT_TRUE(writer.begin());
        const std::string chunk(5000, 'x');
        ASSERT_TRUE(writer.write(chunk.data(), long(chunk.size())));
        // The writer leaves scope here with a flush under way and no commit.
        writer.flushInBackground();
    }
    EXPECT_EQ(contentsOf(target), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(OverlappedFileWriter, NoFolderMeansNoFile)
{
    QTemporaryDir folder;
    OverlappedFileWriter writer(folder.filePath(QStringLiteral("missing/IMG0003.SIT")).toStdString());
    EXPECT_FALSE(writer.begin());
    // Commit after a failed begin reports NotCreated rather than a failed write.
    EXPECT_EQ(writer.commit(), LocalFileWriter::NotCreated);
}

} // namespace
