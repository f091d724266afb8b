/*
 * Checks FolderChangeWatch, which is armed with watch on an open folder descriptor and then asked
 * through unchanged whether a given descriptor's folder still has the same entries. Appending to a
 * file leaves the folder unchanged. Creating a file marks it changed until watch is called again.
 * Another folder, a descriptor of -1 and a watch never armed are all reported as not unchanged.
 */
#include "platform/FolderChangeWatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Opens a folder read-only as a directory for the life of the object and closes it on destruction.
// O_CLOEXEC keeps the descriptor out of programs started with exec, and a failed open leaves -1.
class OpenFolder
{
public:
    explicit OpenFolder(const QString &path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~OpenFolder()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

// The test folders lie on the machine's own disk; where they do not, nothing is watched.
TEST(FolderChangeWatch, SaysUnchangedOnlyUntilAnEntryChanges)
{
    QTemporaryDir dir;
    QFile(dir.filePath("A.SIT")).open(QIODevice::WriteOnly);
    FolderChangeWatch watch;
    {
        // The descriptor is closed at the end of this block, before any check, so the watch keeps
        // working after the descriptor it was armed with is gone.
        const OpenFolder folder(dir.path());
        if (!watch.watch(folder.descriptor()))
            GTEST_SKIP() << "the test folder is not on a local file system";
    }
    // A file's contents are not an entry of the folder.
    QFile written(dir.filePath("A.SIT"));
    ASSERT_TRUE(written.open(QIODevice::Append));
    written.write("more");
    written.close();
    // Each temporary OpenFolder lives until the end of the full expression, so its descriptor is
    // open throughout the call. Asking twice shows that a query does not itself mark the folder
    // changed.
    EXPECT_TRUE(watch.unchanged(OpenFolder(dir.path()).descriptor()));
    EXPECT_TRUE(watch.unchanged(OpenFolder(dir.path()).descriptor()));

    QFile(dir.filePath("B.SIT")).open(QIODevice::WriteOnly);
    // Creating B.SIT adds an entry, which counts as a change.
    EXPECT_FALSE(watch.unchanged(OpenFolder(dir.path()).descriptor()));
    // Once changed, it stays changed until it is watched again.
    EXPECT_FALSE(watch.unchanged(OpenFolder(dir.path()).descriptor()));
    ASSERT_TRUE(watch.watch(OpenFolder(dir.path()).descriptor()));
    EXPECT_TRUE(watch.unchanged(OpenFolder(dir.path()).descriptor()));
}

TEST(FolderChangeWatch, AnotherFolderIsNeverTheWatchedOne)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("one");
    QDir(dir.path()).mkdir("two");
    FolderChangeWatch watch;
    if (!watch.watch(OpenFolder(dir.filePath("one")).descriptor()))
        GTEST_SKIP() << "the test folder is not on a local file system";
    EXPECT_FALSE(watch.unchanged(OpenFolder(dir.filePath("two")).descriptor()));
    // An invalid descriptor is never reported as unchanged.
    EXPECT_FALSE(watch.unchanged(-1));
    EXPECT_FALSE(FolderChangeWatch().unchanged(OpenFolder(dir.filePath("one")).descriptor()));
}

} // namespace
