// Every file writer in tools/ writes only regular files: a pipe, a device behind a link, a
// folder or a link loop where it would write is refused with the reason and a failing exit,
// stays as it was, and nothing else is written. A pipe beside its files is never touched. A
// link is written through: the file is made where it points, and the link stays; another
// user's link in a folder that is sticky and writable by all is not followed.
#include "WriterRun.h"

#include "platform/testing/HostileFiles.h"
#include "platform/testing/SharedFolderLinks.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace {

struct Writer
{
    const char *name;
    const char *program;
    // A folder writer's path names its folder; this is one of the files it writes there.
    const char *oneFileInFolder = nullptr;
    // The file it writes there last.
    const char *lastFileInFolder = nullptr;
};

// What a writer may find where it would write; made by HostileFiles (a link to a device
// leads to a twin of the system's device when run as root, so that a writer that replaced it
// could never replace one of the system's).
constexpr HostileFiles::Kind notRegularFiles[] = {HostileFiles::Kind::Fifo, HostileFiles::Kind::DeviceLink,
                                                  HostileFiles::Kind::Folder, HostileFiles::Kind::LinkLoop};

// What stands at path, told apart enough to see that a refused target is still what it was.
QString kindOf(const QString &path)
{
    struct stat facts {};
    if (::lstat(QFile::encodeName(path).constData(), &facts) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(facts.st_mode)) {
        struct stat target {};
        if (::stat(QFile::encodeName(path).constData(), &target) != 0)
            return QStringLiteral("link to nothing");
        return S_ISCHR(target.st_mode) ? QStringLiteral("link to a device") : QStringLiteral("link");
    }
    if (S_ISFIFO(facts.st_mode))
        return QStringLiteral("FIFO");
    if (S_ISCHR(facts.st_mode))
        return QStringLiteral("device");
    if (S_ISDIR(facts.st_mode))
        return QStringLiteral("folder");
    return S_ISREG(facts.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

class WriterOutputTest : public testing::TestWithParam<Writer>
{
protected:
    // Runs the writer on path and checks that it refused: a failing exit, the path and a reason
    // on the standard error, what stood in the folder still there and nothing added.
    void expectRefused(const QString &path, const QString &inspected)
    {
        const Writer writer = GetParam();
        const QStringList before = everythingIn(folder.path());
        const QStringList inFolderBefore = everythingIn(path);
        const QString kindBefore = kindOf(inspected);
        const WriterRun run = runIn(folder.path(), writer.program, {path});
        ASSERT_TRUE(run.ended) << "the writer hung or crashed";
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("%1: cannot write ").arg(QLatin1String(writer.name))))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(inspected)) << run.err.toStdString();
        EXPECT_EQ(everythingIn(folder.path()), before);
        EXPECT_EQ(kindOf(inspected), kindBefore);
        EXPECT_EQ(everythingIn(path), inFolderBefore); // a folder writer's folder
    }

    QTemporaryDir folder;
};

TEST_P(WriterOutputTest, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItWas)
{
    const Writer writer = GetParam();
    for (const HostileFiles::Kind target : notRegularFiles) {
        SCOPED_TRACE(HostileFiles::describe(target));
        const QString out = folder.filePath(QStringLiteral("out"));
        QString inspected = out;
        if (writer.oneFileInFolder) {
            ASSERT_TRUE(QDir().mkdir(out));
            inspected = out + QLatin1Char('/') + QLatin1String(writer.oneFileInFolder);
        }
        if (!HostileFiles::make(target, inspected))
            GTEST_SKIP() << "no device node of the test's own can be made here";
        expectRefused(out, inspected);
        QDir(out).removeRecursively();
        QFile::remove(out);
        for (const QString &left : everythingIn(folder.path()))
            QFile::remove(folder.filePath(left));
    }
}

class FolderWriterOutputTest : public WriterOutputTest
{
};

// A folder writer's own path that is no folder is refused the same way.
TEST_P(FolderWriterOutputTest, AFolderPathThatIsNoFolderIsRefused)
{
    for (const HostileFiles::Kind target : notRegularFiles) {
        if (target == HostileFiles::Kind::Folder)
            continue; // the one kind a folder path may be
        SCOPED_TRACE(HostileFiles::describe(target));
        const QString out = folder.filePath(QStringLiteral("out"));
        if (!HostileFiles::make(target, out))
            GTEST_SKIP() << "no device node of the test's own can be made here";
        expectRefused(out, out);
        for (const QString &left : everythingIn(folder.path()))
            QFile::remove(folder.filePath(left));
    }
}

// A read-only file among a folder writer's files is refused before the first is written, so
// that no run leaves some of the files new and the others old.
TEST_P(FolderWriterOutputTest, AReadOnlyFileAmongTheFilesLeavesThemAllUnwritten)
{
    const Writer writer = GetParam();
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkdir(out));
    const QString kept = out + QLatin1Char('/') + QLatin1String(writer.lastFileInFolder);
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const WriterRun run = runIn(folder.path(), writer.program, {out});
    ASSERT_TRUE(run.ended) << "the writer hung or crashed";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("%1: cannot write %2: ").arg(QLatin1String(writer.name), kept)))
        << run.err.toStdString();
    EXPECT_EQ(everythingIn(out), QStringList{QLatin1String(writer.lastFileInFolder)});
    EXPECT_EQ(QFileInfo(kept).size(), 3);
}

// A pipe beside the files is not the writer's business: it writes and never waits on it.
TEST_P(WriterOutputTest, APipeBesideTheFilesIsLeftAlone)
{
    const Writer writer = GetParam();
    const QString out = folder.filePath(QStringLiteral("out"));
    const QString besideFolder = writer.oneFileInFolder ? out : folder.path();
    ASSERT_TRUE(QDir().mkpath(besideFolder));
    const QString pipe = besideFolder + QStringLiteral("/waiting.fifo");
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, pipe));
    const WriterRun run = runIn(folder.path(), writer.program, {out});
    ASSERT_TRUE(run.ended) << "the writer hung or crashed";
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(kindOf(pipe), QStringLiteral("FIFO"));
    const QString written = writer.oneFileInFolder ? out + QLatin1Char('/') + QLatin1String(writer.oneFileInFolder) : out;
    EXPECT_EQ(kindOf(written), QStringLiteral("file"));
}

// A regular file, also behind a link, is replaced whole; the link still leads to it.
TEST_P(WriterOutputTest, ARegularFileBehindALinkIsReplacedWhole)
{
    const Writer writer = GetParam();
    const QString out = folder.filePath(QStringLiteral("out"));
    QString target = out;
    if (writer.oneFileInFolder) {
        ASSERT_TRUE(QDir().mkdir(out));
        target = out + QLatin1Char('/') + QLatin1String(writer.oneFileInFolder);
    }
    const QString real = folder.filePath(QStringLiteral("real"));
    QFile old(real);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_TRUE(QFile::link(real, target));
    const WriterRun run = runIn(folder.path(), writer.program, {out});
    ASSERT_TRUE(run.ended) << "the writer hung or crashed";
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(kindOf(target), QStringLiteral("link"));
    EXPECT_GT(QFileInfo(real).size(), 3);
}

// A link that leads to no file is written through: the file, or a folder writer's folder, is
// made where the link points, and the link stays.
TEST_P(WriterOutputTest, ALinkToNoFileIsWrittenThrough)
{
    const Writer writer = GetParam();
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::DanglingLink, out));
    const QString pointedAt = QFileInfo(out).symLinkTarget();
    const WriterRun run = runIn(folder.path(), writer.program, {out});
    ASSERT_TRUE(run.ended) << "the writer hung or crashed";
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(out).symLinkTarget(), pointedAt);
    if (writer.oneFileInFolder)
        EXPECT_EQ(kindOf(pointedAt + QLatin1Char('/') + QLatin1String(writer.oneFileInFolder)), QStringLiteral("file"));
    else
        EXPECT_EQ(kindOf(pointedAt), QStringLiteral("file"));
}

// A link into a folder that does not exist is refused with the reason; no folder is made.
TEST_P(WriterOutputTest, ALinkIntoAMissingFolderIsRefused)
{
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::LinkIntoMissingFolder, out));
    expectRefused(out, out);
}

using WriterSharedFolderLinks = SharedFolderLinks::LinkCaseTest;

// A tool follows links by the rule of every other writer: another user's link in a folder that
// is sticky and writable by all, wherever on the way it stands, fails the run with the tool's
// usual line, the file and why, and nothing is written anywhere.
TEST_P(WriterSharedFolderLinks, AreFollowedOnlyAsTheSystemWouldFollowThem)
{
    makeCase(QStringLiteral("l.sit"));
    if (IsSkipped())
        return;
    const WriterRun run = runIn(own.path(), SITWRITER, {made.written});
    ASSERT_TRUE(run.ended) << "the writer hung or crashed";
    expectKept(run.exitCode == 0, run.err);
    if (run.exitCode != 0) {
        EXPECT_EQ(run.err, QStringLiteral("sitwriter: cannot write %1: %2\n").arg(made.written, reason()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCase, WriterSharedFolderLinks, testing::ValuesIn(SharedFolderLinks::cases()),
                         SharedFolderLinks::caseName);

// A folder writer's folder named by another user's link in a folder that is sticky and
// writable by all is neither made nor written into.
TEST_P(FolderWriterOutputTest, AFolderBehindAnotherUsersLinkInASharedFolderIsRefused)
{
    const auto foreign = std::find_if(SharedFolderLinks::cases().begin(), SharedFolderLinks::cases().end(),
                                      [](const SharedFolderLinks::Case &each) {
                                          return each.outcome == SharedFolderLinks::Outcome::ForeignLinkRefused
                                              && !each.live && each.ownLinksBefore == 0
                                              && each.place == SharedFolderLinks::Place::LastPart;
                                      });
    ASSERT_NE(foreign, SharedFolderLinks::cases().end());
    const SharedFolderLinks::Made made = SharedFolderLinks::make(*foreign, folder.filePath(QStringLiteral("s")),
                                                                 QStringLiteral("out"),
                                                                 folder.filePath(QStringLiteral("scratch")));
    if (!made.skipped.isEmpty())
        GTEST_SKIP() << made.skipped.toStdString();
    const QString before = SharedFolderLinks::everythingIn(made.folders);
    const WriterRun run = runIn(folder.path(), GetParam().program, {made.written});
    ASSERT_TRUE(run.ended) << "the writer hung or crashed";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("%1: cannot write %2: %3\n")
                           .arg(QLatin1String(GetParam().name), made.written, SharedFolderLinks::reason(*foreign, made)));
    EXPECT_EQ(SharedFolderLinks::everythingIn(made.folders), before);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterOutputTest,
                         testing::Values(Writer{"sitwriter", SITWRITER}, Writer{"palettegen", PALETTEGEN},
                                         Writer{"imagewriters", IMAGEWRITERS, "sample.tmp", "sample-002.APD"},
                                         Writer{"soundwriter", SOUNDWRITER, "code1.sit", "old.sit"}),
                         [](const testing::TestParamInfo<Writer> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Writers, FolderWriterOutputTest,
                         testing::Values(Writer{"imagewriters", IMAGEWRITERS, "sample.tmp", "sample-002.APD"},
                                         Writer{"soundwriter", SOUNDWRITER, "code1.sit", "old.sit"}),
                         [](const testing::TestParamInfo<Writer> &info) { return std::string(info.param.name); });

} // namespace
