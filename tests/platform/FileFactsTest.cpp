#include "platform/FileFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}
} // namespace

class FileFactsTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(FileFactsTest, ReadOnlyFollowsTheWriteBitsAlsoForTheSuperuser)
{
    writeFile(path("A0012.SIT"));
    EXPECT_FALSE(FileFacts::isReadOnly(path("A0012.SIT")));

    // chmod a-w: read-only for everybody, whoever runs the test.
    ASSERT_TRUE(QFile::setPermissions(path("A0012.SIT"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(FileFacts::isReadOnly(path("A0012.SIT")));

    EXPECT_FALSE(FileFacts::isReadOnly(path("missing.sit")));
    EXPECT_TRUE(FileFacts::exists(path("A0012.SIT")));
    EXPECT_TRUE(FileFacts::isFile(path("A0012.SIT")));
    EXPECT_FALSE(FileFacts::exists(path("missing.sit")));
    EXPECT_TRUE(FileFacts::exists(folder.path()));
    EXPECT_FALSE(FileFacts::isFile(folder.path()));
    EXPECT_FALSE(FileFacts::exists(QString()));
}

TEST_F(FileFactsTest, FindsAFileInItsFolderWhateverTheCaseOfItsName)
{
    writeFile(path("NOTE0001.SND"));
    writeFile(path("run-001.apd"));

    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "note0001.snd"), path("NOTE0001.SND"));
    EXPECT_EQ(FileFacts::findInFolder(folder.path() + "/", "RUN-001.APD"), path("run-001.apd"));
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "NOTE0001.SND"), path("NOTE0001.SND"));
    EXPECT_TRUE(FileFacts::findInFolder(folder.path(), "NOTE0002.SND").isEmpty());
    EXPECT_TRUE(FileFacts::findInFolder(folder.path() + "/nowhere", "NOTE0001.SND").isEmpty());
}

TEST_F(FileFactsTest, AnExactSpellingWinsAndANameThatLeavesTheFolderIsRefused)
{
    writeFile(path("a.wav"));
    writeFile(path("A.WAV"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    writeFile(path("sub/X.SND"));

    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "A.WAV"), path("A.WAV"));
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "a.wav"), path("a.wav"));
    // Of other spellings, the first in name order ("A" before "a").
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "a.Wav"), path("A.WAV"));
    writeFile(path("A.wAV"));
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "a.Wav"), path("A.WAV"));
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "a.waV"), path("A.WAV"));
    for (const char *name : {"", ".", "..", "sub/X.SND", "../sub"})
        EXPECT_TRUE(FileFacts::findInFolder(folder.path(), name).isEmpty()) << name;
}

TEST(FileFacts, ExtensionsCompareWithoutRegardToCase)
{
    const struct
    {
        const char *path;
        const char *extension;
        bool matches;
    } cases[] = {
        {"/data/A0012.SIT", "SIT", true},
        {"/data/a0012.sit", "SIT", true},
        {"/data/a0012.Sit", ".sit", true},
        {"/data/a0012.BSIT", ".SIT", false},
        {"/data/a0012SIT", "SIT", false},
        {"/data/a0012.SIT.bak", "SIT", false},
        {".SIT", "SIT", false},
        {"/data/a0012.SIT", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileFacts::hasExtension(c.path, c.extension), c.matches) << c.path << " " << c.extension;
}

TEST(FileFacts, OnlyOnePlainPathComponentIsAPlainName)
{
    const struct
    {
        QString name;
        bool plain;
    } cases[] = {
        {QStringLiteral("IMG0001.SIT"), true},
        {QStringLiteral("..."), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("a\rb"), false},
        {QStringLiteral("a\nb"), false},
        {QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileFacts::isPlainName(c.name), c.plain) << c.name.toStdString();
}

TEST_F(FileFactsTest, SameFileIsDecidedByTheFileSystem)
{
    writeFile(path("A0012.SIT"));
    writeFile(path("a0012.sit"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(path("A0012.SIT"), path("sub/link.sit")));
    EXPECT_TRUE(FileFacts::isSameFile(path("A0012.SIT"), path("A0012.SIT")));
    EXPECT_TRUE(FileFacts::isSameFile(path("A0012.SIT"), path("sub/../A0012.SIT")));
    EXPECT_TRUE(FileFacts::isSameFile(path("sub/link.sit"), path("A0012.SIT")));
    EXPECT_FALSE(FileFacts::isSameFile(path("A0012.SIT"), path("a0012.sit")));
    EXPECT_FALSE(FileFacts::isSameFile(path("A0012.SIT"), path("missing.sit")));
    EXPECT_FALSE(FileFacts::isSameFile(path("missing.sit"), path("missing.sit")));
    EXPECT_FALSE(FileFacts::isSameFile(QString(), path("A0012.SIT")));
}
