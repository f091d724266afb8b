#include "platform/NameEntry.h"

#include "platform/FileFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

// A name removed only while it holds the file it was judged by.
namespace {

class NameEntryTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return folder.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList names() const { return QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }

    QTemporaryDir folder;
};

TEST_F(NameEntryTest, AnotherFileUnderTheNameIsAnotherEntry)
{
    write("A.SIT", "chosen");
    const std::optional<NameEntry> chosen = NameEntry::of(path("A.SIT"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(NameEntry::of(path("A.SIT")), chosen);
    EXPECT_FALSE(NameEntry::of(path("missing.SIT")));

    // The same bytes moved over the name are another file.
    write("B.SIT", "chosen");
    ASSERT_EQ(std::rename(QFile::encodeName(path("B.SIT")).constData(), QFile::encodeName(path("A.SIT")).constData()), 0);
    EXPECT_NE(NameEntry::of(path("A.SIT")), chosen);

    // A link is its own entry, apart from what it leads to.
    ASSERT_TRUE(QFile::link(path("A.SIT"), path("L.SIT")));
    const std::optional<NameEntry> link = NameEntry::of(path("L.SIT"));
    ASSERT_TRUE(link);
    EXPECT_NE(link->file, NameEntry::of(path("A.SIT"))->file);
}

TEST_F(NameEntryTest, ANameIsRemovedOnlyWhileItHoldsTheFile)
{
    write("A.SIT", "chosen");
    const FileIdentity chosen = NameEntry::of(path("A.SIT"))->file;
    int error = 0;

    // Another file under the name stays, and nothing is left beside it.
    write("B.SIT", "another");
    ASSERT_EQ(std::rename(QFile::encodeName(path("B.SIT")).constData(), QFile::encodeName(path("A.SIT")).constData()), 0);
    EXPECT_EQ(NameEntry::removeIfStill(path("A.SIT"), chosen, &error), NameEntry::Removal::Changed);
    EXPECT_EQ(read("A.SIT"), "another");
    EXPECT_EQ(names(), QStringList{"A.SIT"});
    EXPECT_EQ(NameEntry::removeIfStill(path("missing.SIT"), chosen, &error), NameEntry::Removal::Changed);

    // The file itself goes, and nothing is left beside where it was.
    const FileIdentity now = NameEntry::of(path("A.SIT"))->file;
    EXPECT_EQ(NameEntry::removeIfStill(path("A.SIT"), now, &error), NameEntry::Removal::Removed);
    EXPECT_TRUE(names().isEmpty());

    // A link goes as a link: what it leads to stays.
    write("O.SIT", "image");
    ASSERT_TRUE(QFile::link(path("O.SIT"), path("L.SIT")));
    EXPECT_EQ(NameEntry::removeIfStill(path("L.SIT"), NameEntry::of(path("O.SIT"))->file, &error),
              NameEntry::Removal::Changed);
    EXPECT_EQ(NameEntry::removeIfStill(path("L.SIT"), NameEntry::of(path("L.SIT"))->file, &error),
              NameEntry::Removal::Removed);
    EXPECT_FALSE(FileFacts::isLink(path("L.SIT")));
    EXPECT_EQ(read("O.SIT"), "image");
    EXPECT_EQ(names(), QStringList{"O.SIT"});
}

} // namespace
