#include "platform/FolderPlaces.h"

#include "platform/testing/ScopedHomeFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Holds "home" and "database" folders and an empty file "a file"; "missing" is never made, so it
// names a path that does not exist.
class FolderPlacesHomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a valid temporary folder every case would point nowhere, so the test stops here.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(folder("home")));
        ASSERT_TRUE(QDir().mkpath(folder("database")));
        QFile file(m_dir.filePath(QStringLiteral("a file")));
        // Only the file's existence matters: it is a path that is there but is no folder.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The folder text of a name in the test's folder ("" stays empty).
    QString folder(const char *name) const
    {
        // A path given without its trailing part, such as the folder "home" named bare, still
        // compares equal to this form once home() has chosen it.
        return *name ? FolderPlaces::folderText(m_dir.filePath(QString::fromUtf8(name))) : QString();
    }

    QTemporaryDir m_dir;
};

} // namespace

// The stand-in folder exists and is never "/": HOME while it is a folder, else the user
// database's home, else none at all.
TEST_F(FolderPlacesHomeTest, HomeIsAFolderThatExistsAndNeverTheRoot)
{
    struct Case
    {
        const char *what;
        std::optional<QString> home; // nullopt: HOME unset
        // The user database's home entry; empty means the user has no entry.
        QString database;
        QString expected;
    };
    const QString home = folder("home");
    const QString database = folder("database");
    const QString missing = folder("missing");
    const QString file = m_dir.filePath(QStringLiteral("a file"));
    const Case cases[] = {
        {"HOME a folder", home, database, home},
        {"HOME a folder without its slash", m_dir.filePath(QStringLiteral("home")), {}, home},
        {"HOME unset", std::nullopt, database, database},
        {"HOME empty", QString(), database, database},
        {"HOME a missing folder", missing, database, database},
        {"HOME a file", file, database, database},
        {"HOME the root", QStringLiteral("/"), database, database},
        {"HOME not a full path", QStringLiteral("."), database, database},
        {"HOME unset, no user entry", std::nullopt, {}, {}},
        {"HOME unset, user entry the root", std::nullopt, QStringLiteral("/"), {}},
        {"HOME and user entry missing", missing, missing, {}},
        {"HOME the root, user entry a file", QStringLiteral("/"), file, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Held in an optional so each case's scope ends with its iteration and the next case
        // starts from HOME as it was.
        std::optional<ScopedHomeFolder> scoped;
        if (c.home)
            scoped.emplace(*c.home, c.database);
        else
            scoped.emplace(ScopedHomeFolder::Unset{}, c.database);
        EXPECT_EQ(FolderPlaces::home(), c.expected);
        const QStringList places = FolderPlaces::list();
        // The list starts with the home folder, or with "/" when there is none.
        EXPECT_EQ(places.first(), c.expected.isEmpty() ? QStringLiteral("/") : c.expected);
        // "/" is listed once even when HOME or the database names the root.
        EXPECT_EQ(places.count(QStringLiteral("/")), 1);
        EXPECT_FALSE(places.contains(missing));
    }
}

TEST_F(FolderPlacesHomeTest, ARememberedFolderIsUsableOnlyAsAFullPathToAFolder)
{
    using Remembered = FolderPlaces::Remembered;
    const ScopedHomeFolder scoped(folder("home"));
    struct Case
    {
        QString remembered;
        Remembered expected;
    };
    const Case cases[] = {
        {folder("database"), Remembered::Usable},
        {m_dir.filePath(QStringLiteral("database")), Remembered::Usable},
        {QString(), Remembered::None},
        {folder("missing"), Remembered::Gone},
        {m_dir.filePath(QStringLiteral("a file")), Remembered::NotAFolder},
        {QStringLiteral("/dev/null"), Remembered::NotAFolder},
        // Taken as they stand, these would name folders below the one the program started in.
        {QStringLiteral("images/"), Remembered::Relative},
        {QStringLiteral("."), Remembered::Relative},
        {QStringLiteral("C:\\IMAGES\\"), Remembered::Relative},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.remembered.toStdString());
        EXPECT_EQ(FolderPlaces::check(c.remembered), c.expected);
        // A usable folder comes back as given, even without the form folderText makes; anything
        // else gives home.
        EXPECT_EQ(FolderPlaces::usableOrHome(c.remembered),
                  c.expected == Remembered::Usable ? c.remembered : folder("home"));
    }
}

TEST_F(FolderPlacesHomeTest, WithoutAHomeAnUnusableFolderHasNoStandIn)
{
    // No database entry is given, so there is no home to fall back on.
    const ScopedHomeFolder scoped(ScopedHomeFolder::Unset{});
    // Without a home, the fallback is empty rather than the root.
    EXPECT_EQ(FolderPlaces::usableOrHome(folder("missing")), QString());
    EXPECT_EQ(FolderPlaces::usableOrHome(QStringLiteral("images/")), QString());
    EXPECT_EQ(FolderPlaces::usableOrHome(folder("database")), folder("database"));
}

// The user database, which may lie on the network, is asked only when HOME names no folder.
TEST_F(FolderPlacesHomeTest, TheUserDatabaseIsAskedOnlyWithoutAUsableHome)
{
    const ScopedHomeFolder scoped(folder("home"));
    int asked = 0;
    const FolderPlaces::UserDatabaseHome before = FolderPlaces::setUserDatabaseHome([&asked, this] {
        ++asked;
        return folder("database");
    });
    EXPECT_EQ(FolderPlaces::home(), folder("home"));
    EXPECT_EQ(asked, 0);
    // home() reads HOME afresh on each call, so changing it here takes effect without a new scope.
    qputenv("HOME", folder("missing").toUtf8());
    EXPECT_EQ(FolderPlaces::home(), folder("database"));
    EXPECT_EQ(asked, 1);
    FolderPlaces::setUserDatabaseHome(before);
}

// Nothing is taken from the machine's own user entry while a test says otherwise, and the
// machine's entry is back afterwards.
TEST_F(FolderPlacesHomeTest, TheUserDatabaseLookupIsPutBack)
{
    // The raw value, unset or set, to compare once the scope has ended.
    const QByteArray realHome = qgetenv("HOME");
    {
        const ScopedHomeFolder scoped(ScopedHomeFolder::Unset{}, folder("database"));
        EXPECT_EQ(FolderPlaces::home(), folder("database"));
        EXPECT_FALSE(qEnvironmentVariableIsSet("HOME"));
    }
    EXPECT_EQ(qgetenv("HOME"), realHome);
    {
        const ScopedHomeFolder scoped(ScopedHomeFolder::Unset{});
        // An empty lookup makes home() ask the machine's own user entry.
        const FolderPlaces::UserDatabaseHome system = FolderPlaces::setUserDatabaseHome({});
        // The machine's own entry: whatever it names, the stand-in is never the root.
        EXPECT_NE(FolderPlaces::home(), QStringLiteral("/"));
        // With the scope's own lookup back, and no database entry given, there is no home again.
        FolderPlaces::setUserDatabaseHome(system);
        EXPECT_EQ(FolderPlaces::home(), QString());
    }
}
