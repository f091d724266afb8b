// A killed program leaves the hidden partial file of the write it was doing; the clean-up
// removes exactly those, and never one that a running write still holds, nor anything else.
#include "platform/PartialFiles.h"
#include "platform/WholeFileWriter.h"
#include "platform/testing/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Each test gets a fresh temporary folder, removed with all its contents when the fixture is
// destroyed.
class PartialFilesTest : public ::testing::Test
{
protected:
    // Creates or truncates the named file with seven bytes and returns its path; a failed open
    // fails the test but the path is still returned.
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

TEST_F(PartialFilesTest, NamesAreThoseTheWriterMakes)
{
    // The name is a dot, the given name, a dot, eight lowercase hex digits of the number and
    // ".part"; 0x0123abcd keeps its leading zero as "0123abcd".
    const QByteArray made = PartialFiles::nameFor("IMG0001.SIT", 0x0123abcdu);
    EXPECT_EQ(made, QByteArray(".IMG0001.SIT.0123abcd.part"));
    EXPECT_TRUE(PartialFiles::isPartialName(made));
    // Besides the forms the download names also refuse, the separators must be dots (not missing,
    // not "_") and the eight characters must all be hex digits, so "0123abcg" and "notesxyz" are
    // refused.
    for (const char *other : {"IMG0001.SIT.0123abcd.part", ".IMG0001.SIT.part", ".IMG0001.SIT.0123ABCD.part",
                              ".IMG0001.SIT.0123abc.part", ".IMG0001.SIT.0123abcd.part~", "..0123abcd.part",
                              ".IMG0001.SIT.0123abcd.partial", "IMG0001.SIT", ".IMG0001.SIT.0123abcdpart",
                              ".IMG0001.SIT.0123abcd_part", ".IMG0001.SIT_0123abcd.part", ".IMG0001.SIT.0123abcg.part",
                              ".IMG0001.SIT.notesxyz.part"})
        EXPECT_FALSE(PartialFiles::isPartialName(other)) << other;
}

TEST_F(PartialFilesTest, LeftoversGoAndEverythingElseStays)
{
    const QString leftover = write(QStringLiteral(".IMG0001.SIT.0123abcd.part"));
    const QString secondLeftover = write(QStringLiteral(".IMG0002.BMP.ffffffff.part"));
    // Some of the kept files carry exactly the names refused above, so the clean-up is shown to
    // use the same name rule as isPartialName and not a looser one.
    const QStringList kept = {write(QStringLiteral("IMG0001.SIT")), write(QStringLiteral(".IMG0003.SIT.part")),
                              write(QStringLiteral("IMG0004.SIT.0123abcd.part")),
                              write(QStringLiteral(".IMG0005.SIT.0123ABCD.part")),
                              write(QStringLiteral(".IMG0011.SIT.0123abcd_part")),
                              write(QStringLiteral(".IMG0012.SIT.0123abcg.part")),
                              write(QStringLiteral(".IMG0013.SIT_0123abcd.part"))};
    // A download still running holds its partial file.
    const QString written = write(QStringLiteral(".IMG0006.SIT.89abcdef.part"));
    // A second descriptor of the running write's file, opened here so the test alone decides when
    // the hold ends; O_CLOEXEC keeps it from child processes.
    const int writer = ::open(QFile::encodeName(written).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // The hold is taken on that descriptor; a failure here would make the count below meaningless,
    // hence ASSERT rather than EXPECT.
    ASSERT_TRUE(PartialFiles::holdWhileWriting(writer));
    // Things that only look like partial files.
    const QString link = folder.filePath(QStringLiteral(".IMG0007.SIT.00000000.part"));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("IMG0001.SIT")), link));
    const QString fifo = folder.filePath(QStringLiteral(".IMG0008.SIT.00000001.part"));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, fifo));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral(".IMG0009.SIT.00000002.part")));
    const QString inSubfolder = folder.filePath(QStringLiteral("sub/.IMG0010.SIT.00000003.part"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFile(inSubfolder).open(QIODevice::WriteOnly);

    // Only the two plain, unheld leftovers at the folder's top level go; the kept names, the held
    // file, the link, the fifo, the folder and the file in "sub" stay.
    EXPECT_EQ(PartialFiles::removeLeftovers(folder.path()), 2);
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
    // After the close the test expects the hold to have ended, so the same file now counts as a
    // leftover and is the only one removed.
    EXPECT_EQ(PartialFiles::removeLeftovers(folder.path()), 1);
    EXPECT_FALSE(QFile::exists(written));
}

// The leftovers of one file go alone: those of the files beside it stay, also of a file whose
// name starts or ends with its name.
TEST_F(PartialFilesTest, TheLeftoversOfOneFileGoAlone)
{
    // The leftover of settings.ini itself: the dot, the full name, one hex number and ".part".
    const QString own = write(QStringLiteral(".settings.ini.0123abcd.part"));
    // Names that extend the target's name at either end, one a character shorter, one of another
    // file, and the target itself: none is a leftover of settings.ini.
    const QStringList kept = {write(QStringLiteral(".settings.ini.bak.0123abcd.part")),
                              write(QStringLiteral(".old.settings.ini.0123abcd.part")),
                              write(QStringLiteral(".settings.in.0123abcd.part")),
                              write(QStringLiteral(".Viewer2.ini.0123abcd.part")), write(QStringLiteral("settings.ini"))};
    // removeLeftoversOf takes the path of the target file, not of its folder, and returns how many
    // files it removed, here one.
    EXPECT_EQ(PartialFiles::removeLeftoversOf(folder.filePath(QStringLiteral("settings.ini"))), 1);
    EXPECT_FALSE(QFile::exists(own));
    for (const QString &path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST_F(PartialFilesTest, AWholeFileWriteHoldsItsPartialFileUntilItEnds)
{
    const QString target = folder.filePath(QStringLiteral("IMG0001.SIT"));
    // The writer is given the final path; begin creates the partial file beside it.
    WholeFileWriter writer(target);
    ASSERT_TRUE(writer.begin());
    // The part after the last '/' is the file name of the partial path; it must pass the same name
    // rule as the leftovers, so a killed write would be found later.
    EXPECT_TRUE(PartialFiles::isPartialName(writer.partialPath().mid(writer.partialPath().lastIndexOf('/') + 1)));
    // While the write is open, a clean-up of the folder finds nothing to remove: begin must
    // already hold its partial file, or the running write would lose it.
    EXPECT_EQ(PartialFiles::removeLeftovers(folder.path()), 0);
    ASSERT_TRUE(writer.write("camera image"));
    // Only after commit does the target hold the written bytes, which are read back whole below.
    ASSERT_TRUE(writer.commit());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("camera image"));
}

} // namespace
