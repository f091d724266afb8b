#include "platform/FileFacts.h"
#include "platform/FolderNameOrder.h"
#include "platform/FolderPlaces.h"
#include "platform/FolderTreeModel.h"
#include "platform/NativePath.h"
#include "platform/SubfolderListing.h"
#include "platform/SubfolderWatch.h"

#include "platform/testing/NativeNamedTree.h"
#include "platform/testing/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class FolderTreeModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { testApplication(); }

    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &relative = QString()) const
    {
        return FolderPlaces::folderText(m_dir.filePath(relative));
    }
    QByteArray bytes(const QString &relative = QString()) const { return QFile::encodeName(m_dir.filePath(relative)); }

    void makeFolders(const QStringList &names) const
    {
        for (const QString &name : names)
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(name)) << name.toStdString();
    }
    void makeFile(const QString &name) const
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    void makeLink(const QString &target, const QString &name) const
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), bytes(name).constData()), 0) << name.toStdString();
    }

    // The folder's row, its subfolders read and shown.
    QModelIndex readRow(FolderTreeModel &model, const QString &folder) const
    {
        const QModelIndex row = model.indexOf(folder);
        if (model.canFetchMore(row))
            model.fetchMore(row);
        if (!QTest::qWaitFor([&] { return model.isRead(row); }, 20000))
            ADD_FAILURE() << "not read: " << folder.toStdString();
        return row;
    }

    static QStringList rows(const QAbstractItemModel &model, const QModelIndex &parent)
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(parent); ++row)
            names << model.index(row, 0, parent).data().toString();
        return names;
    }

    QTemporaryDir m_dir;
};

} // namespace

// Folders and links to folders, in the order of the desktop's file dialogs; files, links to
// files, broken links, "." and ".." are no subfolders.
TEST_F(FolderTreeModelTest, AListingHoldsTheFoldersAndLinksToFoldersInNameOrder)
{
    // The C locale knows no collation; a user's language does.
    const QLocale usersLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(usersLocale); });
    makeFolders({"run10", "Run2", "run1", "alpha", "Beta", ".hidden"});
    makeLink(m_dir.filePath("alpha"), "linkToAlpha");
    makeFile("IMG0001.SIT");
    makeLink(m_dir.filePath("IMG0001.SIT"), "linkToFile");
    makeLink(m_dir.filePath("nowhere"), "brokenLink");
    const FolderNameOrder order;
    const std::optional<QList<Subfolder>> listed = SubfolderListing::read(bytes(), order);
    ASSERT_TRUE(listed);
    QStringList names;
    for (const Subfolder &subfolder : *listed)
        names << subfolder.text;
    EXPECT_EQ(names, (QStringList{".hidden", "alpha", "Beta", "linkToAlpha", "run1", "Run2", "run10"}));
    EXPECT_FALSE(SubfolderListing::read(bytes("IMG0001.SIT"), order));
    EXPECT_FALSE(SubfolderListing::read(bytes("missing"), order));
}

// A folder counts as having subfolders until it is read; then it shows what it has, hidden
// folders and files left out.
TEST_F(FolderTreeModelTest, SubfoldersAreReadWhenAskedForAndShownWithoutHiddenOnes)
{
    makeFolders({"card/DCIM/100", "card/DCIM/101", "card/.trash", "empty"});
    for (int i = 0; i < 50; ++i)
        makeFile(QStringLiteral("card/IMG%1.SIT").arg(i, 4, 10, QLatin1Char('0')));
    FolderTreeModel model;
    const QModelIndex card = model.indexOf(path("card"));
    ASSERT_TRUE(card.isValid());
    EXPECT_EQ(model.rowCount(card), 0);
    EXPECT_TRUE(model.hasChildren(card));
    EXPECT_TRUE(model.canFetchMore(card));

    readRow(model, path("card"));
    EXPECT_EQ(rows(model, card), QStringList{"DCIM"});
    EXPECT_FALSE(model.canFetchMore(card));
    const QModelIndex dcim = readRow(model, path("card/DCIM"));
    EXPECT_EQ(rows(model, dcim), (QStringList{"100", "101"}));
    EXPECT_EQ(model.pathOf(model.index(1, 0, dcim)), path("card/DCIM/101"));
    EXPECT_EQ(model.parent(model.index(1, 0, dcim)), dcim);

    const QModelIndex empty = readRow(model, path("empty"));
    EXPECT_FALSE(model.hasChildren(empty));
    EXPECT_EQ(model.columnCount(empty), 1);
}

// The window's thread never asks the file system: a path asked for shows at once, and the
// rows on it that lead to no folder go once the reading thread has looked, as they would
// for a folder removed. A path that is not full names no row.
TEST_F(FolderTreeModelTest, RowsAskedForThatLeadToNoFolderGoOnceLookedAt)
{
    makeFolders({"site"});
    makeFile("site/IMG0001.SIT");
    struct Case
    {
        const char *asked;
        const char *firstGone; // the row that goes, with those below it
    };
    const Case cases[] = {
        {"missing", "missing"},
        {"site/missing/deeper", "site/missing"},
        {"site/IMG0001.SIT", "site/IMG0001.SIT"},
        {"site/IMG0001.SIT/inside", "site/IMG0001.SIT"},
    };
    FolderTreeModel model;
    QSignalSpy going(&model, &FolderTreeModel::foldersGoing);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        going.clear();
        const QPersistentModelIndex asked = model.indexOf(path(c.asked));
        ASSERT_TRUE(asked.isValid());
        EXPECT_EQ(model.pathOf(asked), path(c.asked));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isValid(); }, 20000));
        ASSERT_EQ(going.count(), 1);
        EXPECT_EQ(going.first().first().toStringList(), QStringList{path(c.firstGone)});
        EXPECT_TRUE(model.indexOf(path("site")).isValid());
    }
    EXPECT_FALSE(model.indexOf(QStringLiteral("site")).isValid());
    EXPECT_FALSE(model.indexOf(QString()).isValid());
}

// A path asked for shows at once, row by row, before any folder on it is read; a hidden
// folder on it stays shown once its parent is read, and the rows keep their order.
TEST_F(FolderTreeModelTest, APathAskedForShowsAtOnceHiddenFoldersOnItIncluded)
{
    makeFolders({".config/pyrelle/images", "a", "z"});
    FolderTreeModel model;
    const QModelIndex images = model.indexOf(path(".config/pyrelle/images"));
    ASSERT_TRUE(images.isValid());
    EXPECT_EQ(model.pathOf(images), path(".config/pyrelle/images"));
    EXPECT_EQ(model.indexOf(path(".config/pyrelle/images/")), images);

    const QModelIndex top = readRow(model, path());
    EXPECT_EQ(rows(model, top), (QStringList{".config", "a", "z"}));
    EXPECT_EQ(model.pathOf(images), path(".config/pyrelle/images"));
    EXPECT_EQ(model.indexOf(path()).data().toString(), QDir(m_dir.path()).dirName());
}

// A folder named in Latin-1 bytes is shown as best its name can be, and its path reaches it.
TEST_F(FolderTreeModelTest, AFolderNotNamedInUtf8IsShownAndItsPathReachesIt)
{
    const NativeNamedTree made(bytes() + "/K\xfchlhaus");
    ASSERT_EQ(::mkdir(made.path().constData(), 0755), 0);
    ASSERT_EQ(::mkdir((made.path() + "/2024").constData(), 0755), 0);
    FolderTreeModel model;
    const QModelIndex top = readRow(model, path());
    ASSERT_EQ(model.rowCount(top), 1);
    const QString folder = model.pathOf(model.index(0, 0, top));
    EXPECT_EQ(NativePath::encode(folder), made.path() + '/');
    EXPECT_TRUE(FileFacts::isFolder(folder));
    const QModelIndex inside = readRow(model, folder);
    EXPECT_EQ(rows(model, inside), QStringList{"2024"});
}

// Subfolders coming and going show by themselves, links to folders included; Refresh reads
// every folder read so far anew.
TEST_F(FolderTreeModelTest, TheRowsFollowSubfoldersComingAndGoing)
{
    makeFolders({"site/b", "site/d", "other"});
    FolderTreeModel model;
    const QModelIndex site = readRow(model, path("site"));
    const auto shows = [&](const QStringList &names) {
        return QTest::qWaitFor([&] { return model.isRead(site) && rows(model, site) == names; }, 20000);
    };
    ASSERT_TRUE(QDir(m_dir.filePath("site")).mkdir("C"));
    EXPECT_TRUE(shows({"b", "C", "d"})) << rows(model, site).join(' ').toStdString();
    ASSERT_TRUE(QDir(m_dir.filePath("site")).rmdir("b"));
    EXPECT_TRUE(shows({"C", "d"})) << rows(model, site).join(' ').toStdString();
    makeLink(m_dir.filePath("other"), "site/a-link");
    EXPECT_TRUE(shows({"a-link", "C", "d"})) << rows(model, site).join(' ').toStdString();
    ASSERT_EQ(::unlink(bytes("site/a-link").constData()), 0);
    EXPECT_TRUE(shows({"C", "d"})) << rows(model, site).join(' ').toStdString();
    ASSERT_TRUE(QDir(m_dir.path()).rename("site/d", "site/e"));
    EXPECT_TRUE(shows({"C", "e"})) << rows(model, site).join(' ').toStdString();

    ASSERT_TRUE(QDir(m_dir.filePath("site")).mkdir("f"));
    model.refresh();
    EXPECT_TRUE(shows({"C", "e", "f"})) << rows(model, site).join(' ').toStdString();
}

// Files coming and going in a watched folder are no news: a download into a card dump of
// thousands does not make the tree read it again and again. What came that is no folder is
// told apart, for the reading thread to find whether it is a link to a folder.
TEST_F(FolderTreeModelTest, TheWatchTellsOfSubfoldersApartFromOtherEntries)
{
    makeFolders({"dump"});
    SubfolderWatch watch;
    QSignalSpy changed(&watch, &SubfolderWatch::subfoldersChanged);
    QSignalSpy came(&watch, &SubfolderWatch::otherEntryCame);
    QSignalSpy left(&watch, &SubfolderWatch::otherEntryLeft);
    watch.watch(bytes("dump"));
    makeFile("dump/IMG0001.SIT");
    ASSERT_TRUE(QDir(m_dir.filePath("dump")).rename("IMG0001.SIT", "IMG0002.SIT"));
    makeLink(m_dir.filePath("dump"), "dump/link");
    ASSERT_TRUE(QDir(m_dir.filePath("dump")).mkdir("sub"));
    // The kernel tells events in order: once the subfolder's arrival is told, the others'
    // have been.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }, 20000));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toByteArray(), bytes("dump"));
    QByteArrayList cameNames;
    for (const QList<QVariant> &signal : std::as_const(came))
        cameNames << signal.at(1).toByteArray();
    EXPECT_EQ(cameNames, (QByteArrayList{"IMG0001.SIT", "IMG0002.SIT", "link"}));
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.first().at(1).toByteArray(), "IMG0001.SIT");

    watch.forget(bytes("dump"));
    ASSERT_TRUE(QDir(m_dir.filePath("dump")).mkdir("after"));
    // Watched again, the new watch tells only of what comes now.
    watch.watch(bytes("dump"));
    ASSERT_TRUE(QDir(m_dir.filePath("dump")).mkdir("later"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 1; }, 20000));
    EXPECT_EQ(changed.count(), 2);
}

// What comes hidden is no row (each download and save makes a hidden partial file beside its
// file); a hidden link shown as the way to a folder asked for still goes once its name leads
// to no folder.
TEST_F(FolderTreeModelTest, AHiddenEntryThatComesIsNoRowButAShownOneStillGoes)
{
    makeFolders({"site", "target/inside", "other"});
    makeLink(m_dir.filePath("target"), "site/.shown");
    FolderTreeModel model;
    ASSERT_TRUE(model.indexOf(path("site/.shown/inside")).isValid());
    const QModelIndex site = readRow(model, path("site"));
    ASSERT_EQ(rows(model, site), QStringList{".shown"});
    makeLink(m_dir.filePath("other"), "site/.hidden-link");
    makeFile("site/.partial");
    makeLink(m_dir.filePath("other"), "site/link");
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows(model, site) == QStringList({".shown", "link"}); }, 20000))
        << rows(model, site).join(' ').toStdString();

    // The link replaced at once by one to a file: its name comes again and leads nowhere now.
    makeFile("site/file");
    makeLink(m_dir.filePath("site/file"), "site/.replacement");
    ASSERT_EQ(::rename(bytes("site/.replacement").constData(), bytes("site/.shown").constData()), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows(model, site) == QStringList{"link"}; }, 20000))
        << rows(model, site).join(' ').toStdString();
}

// A folder watched under two names (itself and a link to it) is told about under both, in
// whichever order they were watched, and still under the other once one is forgotten.
TEST_F(FolderTreeModelTest, AFolderWatchedUnderTwoNamesIsToldUnderBoth)
{
    makeFolders({"site"});
    makeLink(m_dir.filePath("site"), "alias");
    for (const bool linkFirst : {false, true}) {
        SCOPED_TRACE(linkFirst ? "the link watched first" : "the folder watched first");
        SubfolderWatch watch;
        QSignalSpy changed(&watch, &SubfolderWatch::subfoldersChanged);
        const QByteArrayList names = linkFirst ? QByteArrayList{bytes("alias"), bytes("site")}
                                               : QByteArrayList{bytes("site"), bytes("alias")};
        for (const QByteArray &name : names)
            watch.watch(name);
        const auto toldAbout = [&] {
            QSet<QByteArray> folders;
            for (const QList<QVariant> &signal : std::as_const(changed))
                folders.insert(signal.first().toByteArray());
            return folders;
        };
        ASSERT_TRUE(QDir(m_dir.filePath("site")).mkdir("new"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return toldAbout().size() == 2; }, 20000));
        EXPECT_EQ(toldAbout(), (QSet<QByteArray>{bytes("site"), bytes("alias")}));

        changed.clear();
        watch.forget(names.first());
        ASSERT_TRUE(QDir(m_dir.filePath("site")).rmdir("new"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }, 20000));
        EXPECT_EQ(toldAbout(), QSet<QByteArray>{names.last()});
    }
}

// A row asked for while its parent was being read stays, whatever the read found.
TEST_F(FolderTreeModelTest, ARowMadeWhileItsParentIsReadStays)
{
    makeFolders({"site"});
    FolderTreeModel model;
    const QModelIndex site = model.indexOf(path("site"));
    model.fetchMore(site);
    ASSERT_TRUE(QDir(m_dir.filePath("site")).mkdir("new"));
    const QPersistentModelIndex made = model.indexOf(path("site/new"));
    ASSERT_TRUE(made.isValid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.isRead(site); }, 20000));
    EXPECT_TRUE(made.isValid());
    EXPECT_EQ(rows(model, site), QStringList{"new"});
}

namespace {

// A change made outside the program to folders that both models show.
struct OutsideChange
{
    const char *name;
    QStringList folders;            // made first
    QList<QPair<QString, QString>> links; // link, the folder it leads to
    QStringList shown;              // read by both models, in this order
    std::function<bool(QDir)> change;
    QList<QPair<QString, QStringList>> after; // a folder shown, its subfolders in the end
    // Qt's model follows a folder reached under two names under one of them only (its watch
    // tells each kernel event under one name): there it is no oracle.
    bool qtFollowsEveryName = true;
};

void PrintTo(const OutsideChange &change, std::ostream *out)
{
    *out << change.name;
}

bool renamed(QDir root, const char *from, const char *to)
{
    return root.rename(QString::fromLatin1(from), QString::fromLatin1(to));
}

const OutsideChange outsideChanges[] = {
    {"SubfolderMade", {"site/b"}, {}, {"site"}, [](QDir root) { return root.mkdir("site/c"); },
     {{"site", {"b", "c"}}}},
    {"SubfolderRemoved", {"site/b", "site/c"}, {}, {"site"}, [](QDir root) { return root.rmdir("site/b"); },
     {{"site", {"c"}}}},
    {"SubfolderRenamed", {"site/b"}, {}, {"site"}, [](QDir root) { return renamed(root, "site/b", "site/e"); },
     {{"site", {"e"}}}},
    {"MovedInFromAFolderShown", {"site/b", "other/m"}, {}, {"site", "other"},
     [](QDir root) { return renamed(root, "other/m", "site/m"); }, {{"site", {"b", "m"}}, {"other", {}}}},
    {"MovedInFromAFolderNotShown", {"site/b", "unshown/m/inside"}, {}, {"site"},
     [](QDir root) { return renamed(root, "unshown/m", "site/m"); }, {{"site", {"b", "m"}}}},
    {"MovedOutToAFolderNotShown", {"site/b", "unshown"}, {}, {"site"},
     [](QDir root) { return renamed(root, "site/b", "unshown/b"); }, {{"site", {}}}},
    {"LinkToAFolderMade", {"site", "other"}, {}, {"site"},
     [](QDir root) { return QFile::link(root.filePath("other"), root.filePath("site/link")); },
     {{"site", {"link"}}}},
    {"ChangedUnderItsOwnNameOnceOpenedThroughALink", {"site/b"}, {{"alias", "site"}}, {"site", "alias"},
     [](QDir root) { return root.mkdir("site/c"); }, {{"site", {"b", "c"}}, {"alias", {"b", "c"}}}, false},
    {"ChangedUnderItsOwnNameOpenedThroughALinkFirst", {"site/b"}, {{"alias", "site"}}, {"alias", "site"},
     [](QDir root) { return root.mkdir("site/c"); }, {{"site", {"b", "c"}}, {"alias", {"b", "c"}}}, false},
    {"ChangedThroughTheLink", {"site/b"}, {{"alias", "site"}}, {"site", "alias"},
     [](QDir root) { return root.rmdir("alias/b"); }, {{"site", {}}, {"alias", {}}}, false},
};

class FolderTreeModelOracleTest : public FolderTreeModelTest, public ::testing::WithParamInterface<OutsideChange>
{
protected:
    static QStringList sorted(QStringList names)
    {
        names.sort();
        return names;
    }
};

} // namespace

// Qt's own file system model, with folders only, is the oracle where it follows the change:
// after a change made outside the program, every folder shown lists what the file system
// holds.
TEST_P(FolderTreeModelOracleTest, FollowsChangesMadeOutsideAsQtsFileSystemModelDoes)
{
    const OutsideChange &c = GetParam();
    makeFolders(c.folders);
    for (const auto &[link, folder] : c.links)
        makeLink(m_dir.filePath(folder), link);
    QFileSystemModel oracle;
    oracle.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    oracle.setRootPath(m_dir.path());
    FolderTreeModel model;
    const auto listedNow = [&](const QString &folder) {
        return sorted(QDir(m_dir.filePath(folder)).entryList(QDir::AllDirs | QDir::NoDotAndDotDot));
    };
    for (const QString &folder : c.shown) {
        SCOPED_TRACE(folder.toStdString());
        const QModelIndex inOracle = oracle.index(m_dir.filePath(folder));
        oracle.fetchMore(inOracle);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sorted(rows(oracle, inOracle)) == listedNow(folder); }, 30000));
        readRow(model, path(folder));
    }
    ASSERT_TRUE(c.change(QDir(m_dir.path())));
    for (const auto &[folder, subfolders] : c.after) {
        SCOPED_TRACE(folder.toStdString());
        const QModelIndex inOracle = oracle.index(m_dir.filePath(folder));
        const QModelIndex inModel = model.indexOf(path(folder));
        if (c.qtFollowsEveryName) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return sorted(rows(oracle, inOracle)) == subfolders; }, 30000))
                << "Qt's model: " << rows(oracle, inOracle).join(' ').toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.isRead(inModel) && sorted(rows(model, inModel)) == subfolders; }, 30000))
            << rows(model, inModel).join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(OutsideChanges, FolderTreeModelOracleTest, ::testing::ValuesIn(outsideChanges),
                         [](const ::testing::TestParamInfo<OutsideChange> &info) { return std::string(info.param.name); });
