/*
 * Checks the file queries of FileFacts against real files in a temporary folder. They cover
 * existence and kind, read-only state from the write bits, case-insensitive lookup of a name in a
 * folder, extension and plain-name tests, identity of two paths as one file, and whether a folder
 * takes new files. The last check runs its queries through ChildProcess, as a user without
 * privileges when an account is available, so that permission bits apply.
 */
#include "platform/FileFacts.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/UnprivilegedUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {
// A failed ASSERT here returns only from this helper; the failure is still recorded for the
// calling test.
void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}
} // namespace

// Each test gets a fresh QTemporaryDir, which is removed with its contents when the fixture is
// destroyed.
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

    // A missing file is not reported as read-only.
    EXPECT_FALSE(FileFacts::isReadOnly(path("missing.sit")));
    EXPECT_TRUE(FileFacts::exists(path("A0012.SIT")));
    EXPECT_TRUE(FileFacts::isFile(path("A0012.SIT")));
    EXPECT_FALSE(FileFacts::exists(path("missing.sit")));
    EXPECT_TRUE(FileFacts::exists(folder.path()));
    EXPECT_FALSE(FileFacts::isFile(folder.path()));
    // An empty path never exists.
    EXPECT_FALSE(FileFacts::exists(QString()));
}

TEST_F(FileFactsTest, FindsAFileInItsFolderWhateverTheCaseOfItsName)
{
    writeFile(path("NOTE0001.SND"));
    writeFile(path("run-001.apd"));

    // The lookup ignores case but returns the spelling found on disk, and a folder path given with
    // a trailing slash works the same way.
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "note0001.snd"), path("NOTE0001.SND"));
    EXPECT_EQ(FileFacts::findInFolder(folder.path() + "/", "RUN-001.APD"), path("run-001.apd"));
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "NOTE0001.SND"), path("NOTE0001.SND"));
    EXPECT_TRUE(FileFacts::findInFolder(folder.path(), "NOTE0002.SND").isEmpty());
    // An absent name or an absent folder yields an empty string.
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
    // "A.WAV" still sorts before the new "A.wAV", because 'W' comes before 'w'.
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "a.Wav"), path("A.WAV"));
    EXPECT_EQ(FileFacts::findInFolder(folder.path(), "a.waV"), path("A.WAV"));
    // An empty name, ".", ".." or any name holding a slash is refused, so the lookup never leaves
    // the folder.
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
    // The extension may be given with or without its dot and matches in any case. It must be the
    // last suffix and follow a non-empty stem, so ".SIT" alone and an empty extension do not
    // match.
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
    // Names of dots only are refused only as "." and "..". Slash, backslash, carriage return, line
    // feed and NUL each make a name not plain.
    for (const auto &c : cases)
        EXPECT_EQ(FileFacts::isPlainName(c.name), c.plain) << c.name.toStdString();
}

TEST_F(FileFactsTest, SameFileIsDecidedByTheFileSystem)
{
    writeFile(path("A0012.SIT"));
    writeFile(path("a0012.sit"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    // The link in sub points back to A0012.SIT, so the file can be reached through a second path.
    ASSERT_TRUE(QFile::link(path("A0012.SIT"), path("sub/link.sit")));
    EXPECT_TRUE(FileFacts::isSameFile(path("A0012.SIT"), path("A0012.SIT")));
    EXPECT_TRUE(FileFacts::isSameFile(path("A0012.SIT"), path("sub/../A0012.SIT")));
    EXPECT_TRUE(FileFacts::isSameFile(path("sub/link.sit"), path("A0012.SIT")));
    // The names differ only in case, yet they are two files here, so the answer comes from the
    // file system and not from comparing names.
    EXPECT_FALSE(FileFacts::isSameFile(path("A0012.SIT"), path("a0012.sit")));
    EXPECT_FALSE(FileFacts::isSameFile(path("A0012.SIT"), path("missing.sit")));
    // A missing file is not the same as anything, not even its own path.
    EXPECT_FALSE(FileFacts::isSameFile(path("missing.sit"), path("missing.sit")));
    EXPECT_FALSE(FileFacts::isSameFile(QString(), path("A0012.SIT")));
}

// A folder takes new files as the system lets the process write into it: a folder of its own
// does, one it may not write into does not (run as a user without privileges, whom its
// permissions bind), and a file, a missing folder or a link to a folder are what they lead to.
TEST_F(FileFactsTest, AFolderTakesNewFilesWhereTheSystemLetsTheProcessWrite)
{
    const QString open = path("open");
    const QString closed = path("closed");
    ASSERT_TRUE(QDir().mkdir(open) && QDir().mkdir(closed));
    writeFile(path("file"));
    ASSERT_TRUE(QFile::link(open, path("link")));
    // When whenRoot yields an account, the folder is handed over to it, because the superuser
    // writes regardless of permission bits and the closed folder would otherwise take files.
    const std::optional<UnprivilegedUser::Account> account = UnprivilegedUser::whenRoot();
    if (account) {
        ASSERT_TRUE(UnprivilegedUser::handOver(*account, {folder.path()}));
        if (!UnprivilegedUser::canReach(*account, folder.path()))
            GTEST_SKIP() << "a user without privileges cannot reach the test folder";
    }
    // The closed folder keeps read and search rights for its owner but loses write.
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The first function switches to the account, or succeeds at once without one. The second
    // appends each name with "takes" or "refuses", and the result's text carries that line back.
    const ChildProcess::Result result = ChildProcess::run(
        [&] { return !account || UnprivilegedUser::become(*account); },
        [&](QString &text) {
            for (const QString &name : {QStringLiteral("open"), QStringLiteral("closed"), QStringLiteral("file"),
                                        QStringLiteral("missing"), QStringLiteral("link")})
                text += name + (FileFacts::takesNewFiles(path(name)) ? QStringLiteral(" takes ") : QStringLiteral(" refuses "));
            return true;
        });
    // Write permission is given back before the assertions below, so that a failing assertion
    // cannot leave it off.
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(result.finished);
    // The link follows through to the open folder, while the plain file and the missing name both
    // refuse.
    EXPECT_EQ(result.text, QStringLiteral("open takes closed refuses file refuses missing refuses link takes "));
}
