/*
 * Tests PictureFile::writeWhole and writeWholeTogether, which write bytes to a path so a file ends
 * up holding either the new bytes or its old ones, each test working in its own QTemporaryDir. The
 * first tests cover replacing a file and three refused writes: a read-only target, a missing
 * folder and an empty path, each with its error text. The last test checks that writing several
 * files together reports each refused one exactly as writing it alone did, and that while an
 * UnconfirmedFolderSync exists the files are in place but reported NotConfirmed with EIO's system
 * message. filesInFolder, which also lists hidden files, shows that no temporary file is left
 * behind.
 */
#include "platform/PictureFile.h"
#include "platform/testing/UnconfirmedFolderSync.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so its contents simply compare
    // unequal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writePlainly(const QString &path, const QByteArray &bytes)
{
    // Writes with plain QFile, not writeWhole, to set up an old file that the test then expects to
    // survive.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class PictureFileWriteWholeTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return folder.filePath(name); }
    // Nothing but the files the test made: no temporary file is left beside the target.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    // Removed together with its contents when the fixture is destroyed, so each test starts with
    // an empty folder.
    QTemporaryDir folder;
};

TEST_F(PictureFileWriteWholeTest, WritesANewFileAndReplacesAnOldOneWhole)
{
    QString error;
    ASSERT_TRUE(PictureFile::writeWhole("first", path("hot.bmp"), &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(path("hot.bmp")), "first");
    ASSERT_TRUE(PictureFile::writeWhole("2nd", path("hot.bmp"), &error));
    EXPECT_EQ(contentsOf(path("hot.bmp")), "2nd");
    // Only the target remains after two writes: neither left a temporary file.
    EXPECT_EQ(filesInFolder(), QStringList{"hot.bmp"});
}

TEST_F(PictureFileWriteWholeTest, ARefusedWriteLeavesTheOldFileAndSaysWhy)
{
    writePlainly(path("kept.bmp"), "old picture");
    // Read-only for everyone; writeWhole must fail and leave these permissions as they are, as
    // checked below.
    ASSERT_TRUE(QFile::setPermissions(path("kept.bmp"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString error;
    EXPECT_FALSE(PictureFile::writeWhole("new picture", path("kept.bmp"), &error));
    EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
    EXPECT_EQ(contentsOf(path("kept.bmp")), "old picture");
    EXPECT_EQ(QFile::permissions(path("kept.bmp")) & QFile::WriteOwner, 0); // never made writable

    error.clear();
    // A missing folder fails with an error that names the path it was given.
    EXPECT_FALSE(PictureFile::writeWhole("x", path("no such folder/a.bmp"), &error));
    EXPECT_TRUE(error.contains("no such folder/a.bmp")) << error.toStdString();
    EXPECT_FALSE(PictureFile::writeWhole("x", QString(), &error));
    // None of the three refused writes left a file behind.
    EXPECT_EQ(filesInFolder(), QStringList{"kept.bmp"});
}

// Files written together are told as each alone: a refused one with the same message, and
// with their folder's sync failing, each in place with the system's reason alone.
TEST_F(PictureFileWriteWholeTest, FilesWrittenTogetherAreToldAsEachAlone)
{
    writePlainly(path("kept.bmp"), "old picture");
    ASSERT_TRUE(QFile::setPermissions(path("kept.bmp"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The first entry is a new file that can be written; the other three are the refused inputs
    // from the previous test.
    const std::vector<PictureFile::FileBytes> files{
        {"bmp", path("hot.bmp")}, {"new picture", path("kept.bmp")}, {"x", QString()}, {"y", path("no such folder/a.bmp")}};
    std::vector<QString> aloneErrors;
    // subspan(1) skips hot.bmp, so only the three refused files are written alone and their errors
    // are kept in order.
    for (const PictureFile::FileBytes &file : std::span(files).subspan(1)) {
        QString error;
        WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
        EXPECT_FALSE(PictureFile::writeWhole(file.bytes.toByteArray(), file.path, &error, &failure));
        EXPECT_EQ(failure, WholeFileWriter::Failure::NotCreated);
        aloneErrors.push_back(error);
    }
    const std::vector<PictureFile::WriteOutcome> outcomes = PictureFile::writeWholeTogether(files);
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_TRUE(outcomes[0].written);
    EXPECT_TRUE(outcomes[0].error.isEmpty());
    EXPECT_EQ(outcomes[0].failure, WholeFileWriter::Failure::None);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(outcomes[i].written);
        // aloneErrors is offset by one, because outcomes[0] belongs to hot.bmp.
        EXPECT_EQ(outcomes[i].error, aloneErrors[i - 1]);
        EXPECT_EQ(outcomes[i].failure, WholeFileWriter::Failure::NotCreated);
    }
    EXPECT_EQ(contentsOf(path("hot.bmp")), "bmp");
    // The refused kept.bmp keeps its old bytes although another file in the same call was written.
    EXPECT_EQ(contentsOf(path("kept.bmp")), "old picture");

    // While this object lives, the outcomes below are NotConfirmed with EIO's message, yet both
    // files are found holding their new bytes.
    UnconfirmedFolderSync unconfirmed;
    const std::vector<PictureFile::FileBytes> pair{{"bmp 2", path("hot.bmp")}, {"jpg 2", path("hot.jpg")}};
    const std::vector<PictureFile::WriteOutcome> inPlace = PictureFile::writeWholeTogether(pair);
    ASSERT_EQ(inPlace.size(), 2u);
    for (const PictureFile::WriteOutcome &outcome : inPlace) {
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.failure, WholeFileWriter::Failure::NotConfirmed);
        EXPECT_EQ(outcome.error, QString::fromLocal8Bit(std::strerror(EIO)));
    }
    EXPECT_EQ(contentsOf(path("hot.bmp")), "bmp 2");
    EXPECT_EQ(contentsOf(path("hot.jpg")), "jpg 2");
    // The two written files and kept.bmp are all that remain; no temporary file is left.
    EXPECT_EQ(filesInFolder(), (QStringList{"hot.bmp", "hot.jpg", "kept.bmp"}));
}
