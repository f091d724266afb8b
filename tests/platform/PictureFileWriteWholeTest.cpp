#include "platform/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writePlainly(const QString &path, const QByteArray &bytes)
{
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
    QTemporaryDir folder;
};

TEST_F(PictureFileWriteWholeTest, WritesANewFileAndReplacesAnOldOneWhole)
{
    QString error;
    ASSERT_TRUE(PictureFile::writeWhole("first", path("hot.bmp"), &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(path("hot.bmp")), "first");
    ASSERT_TRUE(PictureFile::writeWhole("2nd", path("hot.bmp"), &error));
    EXPECT_EQ(contentsOf(path("hot.bmp")), "2nd");
    EXPECT_EQ(filesInFolder(), QStringList{"hot.bmp"});
}

TEST_F(PictureFileWriteWholeTest, ARefusedWriteLeavesTheOldFileAndSaysWhy)
{
    writePlainly(path("kept.bmp"), "old picture");
    ASSERT_TRUE(QFile::setPermissions(path("kept.bmp"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString error;
    EXPECT_FALSE(PictureFile::writeWhole("new picture", path("kept.bmp"), &error));
    EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
    EXPECT_EQ(contentsOf(path("kept.bmp")), "old picture");
    EXPECT_EQ(QFile::permissions(path("kept.bmp")) & QFile::WriteOwner, 0); // never made writable

    error.clear();
    EXPECT_FALSE(PictureFile::writeWhole("x", path("no such folder/a.bmp"), &error));
    EXPECT_TRUE(error.contains("no such folder/a.bmp")) << error.toStdString();
    EXPECT_FALSE(PictureFile::writeWhole("x", QString(), &error));
    EXPECT_EQ(filesInFolder(), QStringList{"kept.bmp"});
}
