// A killed download leaves its hidden partial file; the clean-up removes exactly those, and
// never one that a running download still writes, nor anything else.
#include "platform/PartialDownloadFiles.h"
#include "platform/testing/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Each test gets a fresh temporary folder, which is removed with everything in it when the fixture
// is destroyed, so the names written by one test never meet another's.
class PartialDownloadFilesTest : public ::testing::Test
{
protected:
    // Creates or truncates the named file in the test folder and puts seven bytes in it. A failed
    // open is recorded as a test failure, but the path is still returned so the test goes on.
    QString write(const QString &name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(PartialDownloadFilesTest, NamesAreThoseTheWriterMakes)
{
    // The made name is a dot, the given name, a dot, the number as exactly eight lowercase hex
    // digits and ".part": 0x0123abcd keeps its leading zero as "0123abcd".
    const QString made = QString::fromStdString(PartialDownloadFiles::nameFor("IMG0001.SIT", 0x0123abcdu));
    EXPECT_EQ(made, QStringLiteral(".IMG0001.SIT.0123abcd.part"));
    EXPECT_TRUE(PartialDownloadFiles::isPartialName(made));
    // Each rejected name breaks one part of that form: no leading dot, no number, uppercase
    // digits, seven digits, text after ".part", an empty file name, ".partial" instead of ".part",
    // or no suffix at all.
    for (const char *other : {"IMG0001.SIT.0123abcd.part", ".IMG0001.SIT.part", ".IMG0001.SIT.0123ABCD.part",
                              ".IMG0001.SIT.0123abc.part", ".IMG0001.SIT.0123abcd.part~", "..0123abcd.part",
                              ".IMG0001.SIT.0123abcd.partial", "IMG0001.SIT"})
        EXPECT_FALSE(PartialDownloadFiles::isPartialName(QString::fromLatin1(other))) << other;
}

TEST_F(PartialDownloadFilesTest, LeftoversGoAndEverythingElseStays)
{
    const QString leftover = write(QStringLiteral(".IMG0001.SIT.0123abcd.part"));
    const QString secondLeftover = write(QStringLiteral(".IMG0002.BMP.ffffffff.part"));
    const QStringList kept = {write(QStringLiteral("IMG0001.SIT")), write(QStringLiteral(".IMG0003.SIT.part")),
                              write(QStringLiteral("IMG0004.SIT.0123abcd.part")),
                              write(QStringLiteral(".IMG0005.SIT.0123ABCD.part"))};
    // A download still running holds its partial file.
    const QString written = write(QStringLiteral(".IMG0006.SIT.89abcdef.part"));
    // A second descriptor of the file, opened here so that only the test decides when the hold
    // ends; O_CLOEXEC keeps it out of any child process.
    const int writer = ::open(QFile::encodeName(written).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(PartialDownloadFiles::holdWhileWriting(writer));
    // Things that only look like partial files.
    const QString link = folder.filePath(QStringLiteral(".IMG0007.SIT.00000000.part"));
    // A symbolic link with a partial name that points at a kept file; it must still be a link
    // afterwards, so the clean-up neither removes nor follows links.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("IMG0001.SIT")), link));
    const QString fifo = folder.filePath(QStringLiteral(".IMG0008.SIT.00000001.part"));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, fifo));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral(".IMG0009.SIT.00000002.part")));
    const QString inSubfolder = folder.filePath(QStringLiteral("sub/.IMG0010.SIT.00000003.part"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFile(inSubfolder).open(QIODevice::WriteOnly);

    // Only the two plain, unheld files at the top of the folder count as removed; the held file,
    // the link, the fifo, the folder and the file inside "sub" all stay.
    EXPECT_EQ(PartialDownloadFiles::removeLeftovers(folder.path()), 2);
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_FALSE(QFile::exists(secondLeftover));
    for (const QString &path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(written));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(fifo));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral(".IMG0009.SIT.00000002.part"))).isDir());
    EXPECT_TRUE(QFile::exists(inSubfolder));

    ::close(writer); // the writer was killed: its file is a leftover now
    // Once the descriptor is closed, the test expects the hold to be gone with it, so a second run
    // removes exactly that one file.
    EXPECT_EQ(PartialDownloadFiles::removeLeftovers(folder.path()), 1);
    EXPECT_FALSE(QFile::exists(written));
}

} // namespace
