/*
 * Checks UserFile::writeWhole in a fresh temporary folder: it creates or wholly replaces a file,
 * and on refusal returns false with a reason in the error text while the old file, its permissions
 * and the folder's contents stay as they were.
 */
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writePlainly(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class UserFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return folder.filePath(name); }
    // Nothing but the files the test made: no temporary file is left beside the target.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir folder;
};

TEST_F(UserFileTest, WritesANewFileAndReplacesAnOldOneWhole)
{
    QString error;
    ASSERT_TRUE(UserFile::writeWhole(path("hot.bmp"), "first", &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(path("hot.bmp")), "first");
    ASSERT_TRUE(UserFile::writeWhole(path("hot.bmp"), "2nd", &error));
    EXPECT_EQ(contentsOf(path("hot.bmp")), "2nd");
    EXPECT_EQ(filesInFolder(), QStringList{"hot.bmp"});
}

TEST_F(UserFileTest, ARefusedWriteLeavesTheOldFileAndSaysWhy)
{
    writePlainly(path("kept.bmp"), "old picture");
    // Read permission alone for owner, group and others makes the file read-only.
    ASSERT_TRUE(QFile::setPermissions(path("kept.bmp"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString error;
    EXPECT_FALSE(UserFile::writeWhole(path("kept.bmp"), "new picture", &error));
    EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
    EXPECT_EQ(contentsOf(path("kept.bmp")), "old picture");
    EXPECT_EQ(QFile::permissions(path("kept.bmp")) & QFile::WriteOwner, 0); // never made writable

    error.clear();
    EXPECT_FALSE(UserFile::writeWhole(path("no such folder/a.bmp"), "x", &error));
    EXPECT_TRUE(error.contains("no such folder/a.bmp")) << error.toStdString();
    // An empty path is refused too; the check after it shows neither refused call left a file
    // behind.
    EXPECT_FALSE(UserFile::writeWhole(QString(), "x", &error));
    EXPECT_EQ(filesInFolder(), QStringList{"kept.bmp"});
}
