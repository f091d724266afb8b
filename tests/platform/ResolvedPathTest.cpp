/*
 * Checks ResolvedPath::folderOf. A plain path, existing or not, gives its own folder as written. A
 * symbolic link gives the canonical folder of the file at the end of its chain, and a link to
 * nothing gives an empty string.
 */
#include "platform/ResolvedPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ResolvedPathTest, ALinksFolderIsTheFolderOfTheFileItLeadsTo)
{
    QTemporaryDir folder;
    const QString images = folder.filePath("images");
    const QString other = folder.filePath("other");
    ASSERT_TRUE(QDir().mkpath(images));
    ASSERT_TRUE(QDir().mkpath(other));
    QFile image(other + "/O.SIT");
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();
    ASSERT_TRUE(QFile::link(other + "/O.SIT", images + "/M.SIT"));
    // The target is relative, so it is read against the images folder and reaches O.SIT through
    // M.SIT in two hops.
    ASSERT_TRUE(QFile::link("M.SIT", images + "/L.SIT")); // a chain, relative to its folder
    ASSERT_TRUE(QFile::link(other + "/gone.SIT", images + "/D.SIT"));

    // A file's folder is its path's own, as written.
    EXPECT_EQ(ResolvedPath::folderOf(other + "/O.SIT"), other);
    // A missing plain file still gives its folder, since nothing needs resolving.
    EXPECT_EQ(ResolvedPath::folderOf(other + "/missing.SIT"), other);
    const QString realOther = QDir(other).canonicalPath();
    // Compared with the canonical path, as the temporary folder may itself lie behind a link.
    EXPECT_EQ(ResolvedPath::folderOf(images + "/M.SIT"), realOther);
    EXPECT_EQ(ResolvedPath::folderOf(images + "/L.SIT"), realOther);
    // A dangling link leads to no file, hence no folder.
    EXPECT_EQ(ResolvedPath::folderOf(images + "/D.SIT"), QString());
}

} // namespace
