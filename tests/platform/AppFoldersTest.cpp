/*
 * Tests AppFolders: the program folder ends in '/' and holds the running test binary, and the
 * settings folder follows XDG_CONFIG_HOME or else a single home folder and is created on demand.
 * Shipped data is sought beside the program before share/pyrelle. The private temporary folder is
 * owner-only, returns the same path until it is removed, refuses names that would leave it, and is
 * gone once its process exits. Each case holds XDG_CONFIG_HOME and the home folder in scoped
 * objects that last only for that case.
 */
#include "platform/AppFolders.h"

#include "ScopedEnvironmentVariable.h"

#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Returns true only if the file opened and its single byte was written, so callers can ASSERT on
// it and stop a test whose setup failed.
bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

TEST(AppFolders, ProgramDirHoldsTheRunningExecutable)
{
    const QString dir = AppFolders::programDir();
    EXPECT_TRUE(dir.endsWith('/'));
    // "platform_tests" is this test binary's own name, so the check ties programDir to the running
    // executable.
    EXPECT_TRUE(QFileInfo::exists(dir + "platform_tests"));
}

TEST(AppFolders, ConfigDirFollowsXdgConfigHome)
{
    const TemporaryConfigHome home;
    const QString dir = AppFolders::configDir();
    EXPECT_EQ(dir, home.path() + "/pyrelle/");
    // Checks that configDir created the folder it returns, not just named it.
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST(AppFolders, ConfigDirDefaultsToDotConfigInHome)
{
    const QTemporaryDir home;
    const ScopedEnvironmentVariable homeVariable("HOME", home.path());
    // A null value stands for an unset variable, so configDir falls back to HOME's ".config".
    const ScopedEnvironmentVariable configVariable("XDG_CONFIG_HOME", QString());
    EXPECT_EQ(AppFolders::configDir(), home.path() + "/.config/pyrelle/");
    EXPECT_TRUE(QFileInfo(home.path() + "/.config/pyrelle").isDir());
}

// Without XDG_CONFIG_HOME the settings live in the home folder that every other fallback
// takes (HOME while it names a folder, else the user database's); without one, nowhere: never
// in "/.config/pyrelle/".
TEST(AppFolders, ConfigDirTakesTheOneHomeFolderOrNone)
{
    const QTemporaryDir environmentHome;
    const QTemporaryDir databaseHome;
    // Nothing creates "gone", so it names a folder that does not exist: a HOME that points
    // nowhere.
    const QString missing = environmentHome.filePath(QStringLiteral("gone"));
    struct Case
    {
        const char *what;
        QString xdgConfigHome; // null: unset
        std::optional<QString> home; // nothing: unset
        QString database;
        QString expected;
    };
    // For example, "HOME empty" with a database home gives that home's "/.config/pyrelle/". "HOME
    // the root" with no database home gives an empty result, because the root is refused.
    const Case cases[] = {
        {"HOME", {}, environmentHome.path(), databaseHome.path(), environmentHome.path() + "/.config/pyrelle/"},
        {"no HOME", {}, std::nullopt, databaseHome.path(), databaseHome.path() + "/.config/pyrelle/"},
        {"HOME gone", {}, missing, databaseHome.path(), databaseHome.path() + "/.config/pyrelle/"},
        {"HOME empty", {}, QString(""), databaseHome.path(), databaseHome.path() + "/.config/pyrelle/"},
        {"no home at all", {}, std::nullopt, {}, {}},
        {"HOME the root", {}, QStringLiteral("/"), {}, {}},
        {"the database's home the root", {}, std::nullopt, QStringLiteral("/"), {}},
        {"HOME gone, none in the database", {}, missing, missing, {}},
        {"a relative XDG_CONFIG_HOME", QStringLiteral("config"), std::nullopt, {}, {}},
        {"XDG_CONFIG_HOME without a home", environmentHome.path(), std::nullopt, {}, environmentHome.path() + "/pyrelle/"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        const ScopedEnvironmentVariable configVariable("XDG_CONFIG_HOME", each.xdgConfigHome);
        // ScopedHomeFolder is built either with a HOME value or with the Unset tag. The unique_ptr
        // lets one variable hold whichever was built until the end of the loop body.
        const auto home = each.home ? std::make_unique<ScopedHomeFolder>(*each.home, each.database)
                                    : std::make_unique<ScopedHomeFolder>(ScopedHomeFolder::Unset{}, each.database);
        EXPECT_EQ(AppFolders::configDir(), each.expected);
        // configFile is empty when configDir is, and otherwise is configDir with the name
        // appended.
        EXPECT_EQ(AppFolders::configFile(QStringLiteral("Viewer2.ini")),
                  each.expected.isEmpty() ? QString() : each.expected + "Viewer2.ini");
        if (!each.expected.isEmpty()) {
            EXPECT_TRUE(QFileInfo(each.expected).isDir());
        }
    }
    // No case may create a folder under a HOME that does not exist.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(AppFolders, ShippedDataIsFoundBesideTheProgramThenInShare)
{
    // The pid in the name keeps runs of this test in separate processes apart.
    const QString name = QStringLiteral("shipped-%1.dta").arg(QCoreApplication::applicationPid());
    const QString beside = AppFolders::programDir() + name;
    const QString shareDir = QDir::cleanPath(AppFolders::programDir() + "../share/pyrelle");
    const QString inShare = shareDir + '/' + name;
    ASSERT_TRUE(QDir().mkpath(shareDir));

    // With neither file present the result is empty. With the file only in share, share is found.
    // Once the file also lies beside the program, that copy wins.
    EXPECT_EQ(AppFolders::shippedDataFile(name), QString());
    ASSERT_TRUE(writeFile(inShare));
    EXPECT_EQ(AppFolders::shippedDataFile(name), inShare);
    ASSERT_TRUE(writeFile(beside));
    EXPECT_EQ(AppFolders::shippedDataFile(name), beside);
    EXPECT_EQ(AppFolders::shippedDataFile("../" + name), QString());

    QFile::remove(beside);
    QFile::remove(inShare);
}

TEST(AppFolders, PrivateTempDirIsOwnerOnlyAndStable)
{
    const QString dir = AppFolders::privateTempDir();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(dir.endsWith('/'));
    EXPECT_EQ(AppFolders::privateTempDir(), dir);
    const QFileInfo info(dir);
    EXPECT_TRUE(info.isDir());
    // Masking out the current-user bits leaves only owner bits, so any group or other permission
    // makes the comparison fail; a 0700 folder passes.
    EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(AppFolders::tempFile("tmp.bmp"), dir + "tmp.bmp");
}

TEST(AppFolders, TempFileRefusesNamesThatLeaveTheFolder)
{
    // Refused names include the empty name, "." and "..", either kind of slash, and a newline.
    for (const QString &name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../x.wav"),
                                QStringLiteral("a/b.wav"), QStringLiteral("a\\b.wav"), QStringLiteral("a\nb.wav")})
        EXPECT_EQ(AppFolders::tempFile(name), QString()) << qPrintable(name);
}

TEST(AppFolders, RemovingThePrivateTempDirTakesItsContents)
{
    const QString dir = AppFolders::privateTempDir();
    ASSERT_TRUE(writeFile(AppFolders::tempFile("SONVISTA.WAV")));
    ASSERT_TRUE(QDir().mkdir(dir + "sub"));
    ASSERT_TRUE(writeFile(dir + "sub/inner.jpg"));

    AppFolders::removePrivateTempDir();
    EXPECT_FALSE(QFileInfo::exists(dir));

    const QString fresh = AppFolders::privateTempDir();
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    // After removal the path is not reused: the next call makes a new folder.
    EXPECT_NE(fresh, dir);
    AppFolders::removePrivateTempDir();
}

TEST(AppFolders, PrivateTempDirIsRemovedWhenTheProcessExits)
{
    QProcess probe;
    // The probe prints its private temporary folder on standard output and must exit normally with
    // code 0. The test waits at most 30 seconds for it, and the folder must be gone once it has
    // exited.
    probe.start(QStringLiteral(PRIVATE_TEMP_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(30000));
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(probe.exitCode(), 0);
    const QString dir = QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir));
}
