#include "platform/DiskCalls.h"
#include "platform/PictureFile.h"
#include "platform/WholeFileWriter.h"
#include "platform/testing/ActBeforeStep.h"
#include "platform/testing/CountingDisk.h"
#include "platform/testing/FileSizeBoundedChild.h"
#include "platform/testing/SharedFolderLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fileTooLarge()
{
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

QString inputOutputError()
{
    return QString::fromLocal8Bit(std::strerror(EIO));
}

} // namespace

class WholeFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("kept.bmp"));
};

TEST_F(WholeFileWriterTest, ReplacesTheTargetWholeAndKeepsItsPermissions)
{
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QString error;
    ASSERT_TRUE(WholeFileWriter::writeWhole(target, QByteArray(5000, 'n'), &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(target), QByteArray(5000, 'n'));
    EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                              | QFile::ReadOther);
    EXPECT_EQ(filesInFolder(), QStringList{"kept.bmp"});
}

TEST_F(WholeFileWriterTest, AReadOnlyTargetIsRefused)
{
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString error;
    EXPECT_FALSE(WholeFileWriter::writeWhole(target, "new", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_EQ(contentsOf(target), "the old file");
    EXPECT_EQ(filesInFolder(), QStringList{"kept.bmp"});
}

// A rename over a device, pipe or folder would put a plain file in its place: run as root
// through a link to /dev/zero, that loses the system's device. A path that names a file as a
// folder ("kept.bmp/.", or a link to "kept.bmp/") leads to no file, as the system finds it.
TEST_F(WholeFileWriterTest, OnlyARegularFileIsReplaced)
{
    const QString pipe = folder.filePath(QStringLiteral("pipe.bmp"));
    const QString subfolder = folder.filePath(QStringLiteral("folder.bmp"));
    const QString linkToPipe = folder.filePath(QStringLiteral("link.bmp"));
    const QString linkToFileAsFolder = folder.filePath(QStringLiteral("slash.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    ASSERT_EQ(::symlink("kept.bmp/", QFile::encodeName(linkToFileAsFolder).constData()), 0);
    for (const QString &refused : {pipe, subfolder, linkToPipe, target + QStringLiteral("/."), linkToFileAsFolder}) {
        SCOPED_TRACE(refused.toStdString());
        QString error;
        EXPECT_FALSE(WholeFileWriter::writeWhole(refused, "new", &error));
        EXPECT_FALSE(error.isEmpty());
    }
    struct stat facts {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &facts), 0);
    EXPECT_TRUE(S_ISFIFO(facts.st_mode));
    EXPECT_TRUE(QFileInfo(subfolder).isDir());
    EXPECT_TRUE(QFileInfo(linkToPipe).isSymLink());
    EXPECT_EQ(contentsOf(target), "the old file");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"folder.bmp", "kept.bmp", "link.bmp", "pipe.bmp", "slash.bmp"}));
}

// Links that lead round in a loop are no missing file to make: the rename would end them.
TEST_F(WholeFileWriterTest, ALinkLoopIsToldAsALoopAndKept)
{
    const QString loop = folder.filePath(QStringLiteral("loop.bmp"));
    const QString back = folder.filePath(QStringLiteral("back.bmp"));
    ASSERT_TRUE(QFile::link(back, loop));
    ASSERT_TRUE(QFile::link(loop, back));
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    EXPECT_FALSE(WholeFileWriter::writeWhole(loop, "new", &error, std::nullopt, &failure));
    EXPECT_EQ(failure, WholeFileWriter::Failure::NotCreated);
    EXPECT_EQ(error, "its symbolic links lead round in a loop");
    EXPECT_EQ(QFileInfo(loop).symLinkTarget(), back);
    EXPECT_EQ(QFileInfo(back).symLinkTarget(), loop);
}

// A full disk refuses the last bytes; the small tail after a large write is where a buffered
// writer used to lose them unseen and rename a short file over the old one.
TEST_F(WholeFileWriterTest, AWriteTheDiskRefusesKeepsTheOldFileAndSaysWhy)
{
    struct Case
    {
        const char *what;
        std::function<bool(QString &)> work;
    };
    const Case cases[] = {
        {"in one call", [&](QString &text) { return WholeFileWriter::writeWhole(target, QByteArray(6000, 'n'), &text); }},
        {"a small tail after a large chunk",
         [&](QString &text) {
             WholeFileWriter writer(target);
             const bool done = writer.begin() && writer.write(QByteArray(4000, 'n')) && writer.write("tail of 200 bytes")
                               && writer.write(QByteArray(200, 't')) && writer.commit();
             text = writer.errorText();
             return done;
         }},
        {"a picture", [&](QString &text) { return PictureFile::writeWhole(QByteArray(3000, 'p') + QByteArray(3000, 'q'), target, &text); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        const FileSizeBoundedChild::Result result = FileSizeBoundedChild::run(each.work, 4096);
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.answer);
        EXPECT_TRUE(result.text.contains(fileTooLarge())) << result.text.toStdString();
        EXPECT_EQ(contentsOf(target), "the old file");
        EXPECT_EQ(filesInFolder(), QStringList{"kept.bmp"});
    }
}

// The bytes and the name reach the disk in turn: a failed sync or close of the file keeps the
// old file and removes the partial one; a failed sync of the folder's entry is reported too,
// as the renamed file may not survive a power cut.
TEST_F(WholeFileWriterTest, AFailedSyncOrCloseKeepsTheOldFileAndSaysWhy)
{
    struct Case
    {
        const char *what;
        CountingDisk::Step failing;
        QByteArray left;
        WholeFileWriter::Failure failure;
    };
    const Case cases[] = {
        {"the file's sync", CountingDisk::Step::FileSync, "the old file", WholeFileWriter::Failure::WriteFailed},
        {"the file's close", CountingDisk::Step::Close, "the old file", WholeFileWriter::Failure::WriteFailed},
        // The new file is in place; what failed is only the confirmation that it is on disk.
        {"the folder's sync", CountingDisk::Step::FolderSync, "the new file", WholeFileWriter::Failure::NotConfirmed},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        {
            CountingDisk disk(each.failing);
            WholeFileWriter writer(target);
            ASSERT_TRUE(writer.begin());
            ASSERT_TRUE(writer.write("the new file"));
            EXPECT_FALSE(writer.commit());
            EXPECT_EQ(writer.errorText(), inputOutputError());
            EXPECT_EQ(writer.failure(), each.failure);
        }
        EXPECT_EQ(contentsOf(target), each.left);
        EXPECT_EQ(filesInFolder(), QStringList{"kept.bmp"});
        ASSERT_TRUE(WholeFileWriter::writeWhole(target, "the old file"));
    }
}

// A comment saved into an image reached through a link changes the image, and the link stays.
TEST_F(WholeFileWriterTest, ALinkKeepsPointingAtTheFileItChanges)
{
    const QString link = folder.filePath(QStringLiteral("link.bmp"));
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    ASSERT_TRUE(WholeFileWriter::writeWhole(link, "the new file", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(contentsOf(target), "the new file");
    EXPECT_EQ(filesInFolder(), (QStringList{"kept.bmp", "link.bmp"}));
}

// A link that leads to no file names the file still to be made: it is made where the chain of
// links ends, each link's target taken from that link's folder, and every link stays.
TEST_F(WholeFileWriterTest, ALinkToNoFileIsWrittenThroughAndStays)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString first = folder.filePath(QStringLiteral("first.ini"));
    const QString second = folder.filePath(QStringLiteral("sub/second.ini"));
    const QString end = folder.filePath(QStringLiteral("sub/made.ini"));
    // Relative targets: "sub/second.ini" from the folder of first, "made.ini" from sub/.
    ASSERT_EQ(::symlink("sub/second.ini", QFile::encodeName(first).constData()), 0);
    ASSERT_EQ(::symlink("made.ini", QFile::encodeName(second).constData()), 0);
    QString error;
    ASSERT_TRUE(WholeFileWriter::writeWhole(first, "the new file", &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(end), "the new file");
    EXPECT_EQ(QFileInfo(first).symLinkTarget(), second);
    EXPECT_EQ(QFileInfo(second).symLinkTarget(), end);
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("/sub")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"made.ini", "second.ini"}));

    // Written again, the file at the end is replaced whole.
    ASSERT_TRUE(WholeFileWriter::writeWhole(first, "newer", &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(end), "newer");
    EXPECT_TRUE(QFileInfo(first).isSymLink());
}

// Where asked, as a move asks, the file written takes the target's name itself: a link there
// is replaced as a link, whatever it leads to (a file, a read-only file, nothing, a folder, a
// pipe, round in a loop), and what it led to stays as it was. A folder under the name is still
// refused. The writer tells what it replaces, as it found it in the folder it opened: the link
// itself here, the file at the end of the links where they are written through.
TEST_F(WholeFileWriterTest, WhereAskedALinkUnderTheTargetsNameIsReplacedItself)
{
    enum class Before { Nothing, File, LinkToFile, LinkToReadOnlyFile, LinkToNothing, LinkToFolder, LinkToPipe, LinkLoop,
                        Folder };
    struct Case
    {
        const char *what;
        Before before;
        bool written;
    };
    const Case cases[] = {
        {"nothing", Before::Nothing, true},
        {"a file", Before::File, true},
        {"a link to a file", Before::LinkToFile, true},
        {"a link to a read-only file", Before::LinkToReadOnlyFile, true},
        {"a link to nothing", Before::LinkToNothing, true},
        {"a link to a folder", Before::LinkToFolder, true},
        {"a link to a pipe", Before::LinkToPipe, true},
        {"a link in a loop", Before::LinkLoop, true},
        {"a folder", Before::Folder, false},
    };
    const QString name = folder.filePath(QStringLiteral("moved.bmp"));
    const QString subfolder = folder.filePath(QStringLiteral("sub"));
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    const QString back = folder.filePath(QStringLiteral("back.bmp"));
    ASSERT_TRUE(QDir().mkpath(subfolder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(name);
        QDir(name).removeRecursively();
        QFile::remove(back);
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        switch (c.before) {
        case Before::Nothing:
            break;
        case Before::File:
            ASSERT_TRUE(WholeFileWriter::writeWhole(name, "an older file"));
            break;
        case Before::LinkToReadOnlyFile:
            ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            [[fallthrough]];
        case Before::LinkToFile:
            ASSERT_TRUE(QFile::link(target, name));
            break;
        case Before::LinkToNothing:
            ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("missing.bmp")), name));
            break;
        case Before::LinkToFolder:
            ASSERT_TRUE(QFile::link(subfolder, name));
            break;
        case Before::LinkToPipe:
            ASSERT_TRUE(QFile::link(pipe, name));
            break;
        case Before::LinkLoop:
            ASSERT_TRUE(QFile::link(back, name));
            ASSERT_TRUE(QFile::link(name, back));
            break;
        case Before::Folder:
            ASSERT_TRUE(QDir().mkpath(name));
            break;
        }
        struct stat before {};
        const bool taken = ::lstat(QFile::encodeName(name).constData(), &before) == 0;
        WholeFileWriter writer(name);
        writer.setTargetLink(WholeFileWriter::TargetLink::Replaced);
        const bool begun = writer.begin();
        EXPECT_EQ(begun, c.written) << writer.errorText().toStdString();
        if (begun) {
            ASSERT_EQ(writer.replacedFile().has_value(), taken);
            if (taken) {
                EXPECT_EQ(writer.replacedFile()->st_ino, before.st_ino);
            }
            EXPECT_TRUE(writer.write("the new file") && writer.commit()) << writer.errorText().toStdString();
            EXPECT_FALSE(QFileInfo(name).isSymLink());
            EXPECT_EQ(contentsOf(name), "the new file");
        }
        EXPECT_EQ(contentsOf(target), "the old file");
        EXPECT_TRUE(QFileInfo(subfolder).isDir());
        struct stat facts {};
        ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &facts), 0);
        EXPECT_TRUE(S_ISFIFO(facts.st_mode));
    }
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QDir(name).removeRecursively();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"kept.bmp", "pipe", "sub"}));

    // Written through, the writer replaces the file at the end of the links.
    ASSERT_TRUE(QFile::link(target, name));
    WholeFileWriter through(name);
    ASSERT_TRUE(through.begin());
    ASSERT_TRUE(through.replacedFile());
    struct stat end {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &end), 0);
    EXPECT_EQ(through.replacedFile()->st_ino, end.st_ino);
}

// Where a link points into a folder that does not exist, nothing is written and the system's
// reason is told; the link stays and no folder is made.
TEST_F(WholeFileWriterTest, ALinkIntoAMissingFolderIsRefused)
{
    const QString link = folder.filePath(QStringLiteral("link.ini"));
    const QString missing = folder.filePath(QStringLiteral("missing/made.ini"));
    ASSERT_TRUE(QFile::link(missing, link));
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    EXPECT_FALSE(WholeFileWriter::writeWhole(link, "new", &error, std::nullopt, &failure));
    EXPECT_EQ(failure, WholeFileWriter::Failure::NotCreated);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), missing);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"kept.bmp", "link.ini"}));
}

// A chain as long as the system follows leads to its file; one link more is a loop, though it
// ends somewhere.
TEST_F(WholeFileWriterTest, AChainOfLinksLongerThanTheSystemFollowsIsALoop)
{
    QString next = target;
    const auto linkOnceMore = [&](int link) {
        const QString name = folder.filePath(QStringLiteral("link%1").arg(link));
        const bool made = QFile::link(next, name);
        next = name;
        return made;
    };
    for (int link = 0; link < 40; ++link)
        ASSERT_TRUE(linkOnceMore(link));
    QString error;
    ASSERT_TRUE(WholeFileWriter::writeWhole(next, "the file at the end", &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(target), "the file at the end");

    ASSERT_TRUE(linkOnceMore(40));
    EXPECT_FALSE(WholeFileWriter::writeWhole(next, "new", &error));
    EXPECT_EQ(error, "its symbolic links lead round in a loop");
    EXPECT_EQ(contentsOf(target), "the file at the end");
}

// Another user who swaps a folder on the file's way while it is written (a folder of their own
// for a link to the user's folder, in a folder open to all) leads the write nowhere else: the
// file lands in the folder judged when the write began, and the user's folder swapped in gets
// neither the file nor a partial one, whichever step the swap comes before.
TEST_F(WholeFileWriterTest, AFolderSwappedOnTheWayLeadsTheWriteNowhereElse)
{
    struct Swap
    {
        const char *before;
        ActBeforeStep::Step step;
    };
    const Swap swaps[] = {
        {"the partial file is made", ActBeforeStep::Step::MakePartialFile},
        {"the partial file is synced", ActBeforeStep::Step::SyncPartialFile},
        {"the file is put in place", ActBeforeStep::Step::PutInPlace},
        {"the folder is synced", ActBeforeStep::Step::SyncFolder},
    };
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const Swap &swap : swaps) {
        SCOPED_TRACE(swap.before);
        QTemporaryDir scene;
        const QString shared = scene.filePath(QStringLiteral("s"));
        const QString swapped = shared + QStringLiteral("/dd");
        const QString judged = shared + QStringLiteral("/judged");
        const QString users = scene.filePath(QStringLiteral("t"));
        ASSERT_TRUE(QDir().mkpath(swapped) && QDir().mkpath(users));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        ASSERT_TRUE(WholeFileWriter::writeWhole(users + QStringLiteral("/x.sit"), "the user's image"));
        QString error;
        {
            ActBeforeStep race(swap.step, [&] {
                ASSERT_EQ(std::rename(QFile::encodeName(swapped).constData(), QFile::encodeName(judged).constData()), 0);
                ASSERT_TRUE(QFile::link(users, swapped));
            });
            EXPECT_TRUE(WholeFileWriter::writeWhole(swapped + QStringLiteral("/x.sit"), "the new file", &error))
                << error.toStdString();
            EXPECT_TRUE(race.acted());
        }
        EXPECT_EQ(contentsOf(judged + QStringLiteral("/x.sit")), "the new file");
        EXPECT_EQ(QDir(judged).entryList(everything), QStringList{"x.sit"});
        EXPECT_EQ(contentsOf(users + QStringLiteral("/x.sit")), "the user's image");
        EXPECT_EQ(QDir(users).entryList(everything), QStringList{"x.sit"});
    }
}

using WholeFileWriterLinks = SharedFolderLinks::LinkCaseTest;

// A link is followed by the system's rule for links in shared folders wherever it stands: the
// file's name, a folder on its way or a folder of where a link leads. Another user's link in a
// folder that is sticky and writable by all is refused with the link and why, and nothing is
// written anywhere.
TEST_P(WholeFileWriterLinks, AreFollowedOnlyAsTheSystemWouldFollowThem)
{
    makeCase(QStringLiteral("kept.bmp"));
    if (IsSkipped())
        return;
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    const bool written = WholeFileWriter::writeWhole(made.written, "the new file", &error, std::nullopt, &failure);
    expectKept(written, error);
    EXPECT_EQ(failure, written ? WholeFileWriter::Failure::None : WholeFileWriter::Failure::NotCreated);
}

INSTANTIATE_TEST_SUITE_P(EveryCase, WholeFileWriterLinks, ::testing::ValuesIn(SharedFolderLinks::cases()),
                         SharedFolderLinks::caseName);
