#include "platform/FolderPlaces.h"
#include "platform/FolderTreeModel.h"
#include "platform/NativePath.h"
#include "platform/widgets/DriveList.h"
#include "platform/widgets/FolderList.h"

#include "platform/testing/NativeNamedTree.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/stat.h>

namespace {

class FolderListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { testApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("images/site"));
    }

    QString folder(const QString &relative = QString()) const
    {
        return FolderPlaces::folderText(m_dir.filePath(relative));
    }

    // Whether the folder's row is shown in its parent, read.
    static bool rowsShown(FolderTreeModel &model, const QString &path)
    {
        const QModelIndex parentRow = model.indexOf(FolderPlaces::folderText(QFileInfo(path.chopped(1)).path()));
        if (!model.isRead(parentRow))
            return false;
        for (int row = 0; row < model.rowCount(parentRow); ++row)
            if (model.pathOf(model.index(row, 0, parentRow)) == path)
                return true;
        return false;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(FolderPlacesTest, PlaceHoldingTakesTheLongestWholeComponentPrefix)
{
    const QStringList places{"/home/ann/", "/", "/media/card/", "/media/cardreader/"};
    struct Case { const char *path; const char *place; };
    const Case cases[] = {
        {"/home/ann/images", "/home/ann/"},
        {"/home/annex", "/"},
        {"/media/card/DCIM/100", "/media/card/"},
        {"/media/cardreader", "/media/cardreader/"},
        {"/etc", "/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FolderPlaces::placeHolding(QString::fromLatin1(c.path), places), QString::fromLatin1(c.place)) << c.path;
}

TEST(FolderPlacesTest, ListStartsWithHomeAndRootAndEndsEveryPlaceInSlash)
{
    const QStringList places = FolderPlaces::list();
    ASSERT_GE(places.size(), 2);
    EXPECT_EQ(places[0], FolderPlaces::folderText(QDir::homePath()));
    EXPECT_TRUE(places.contains(QStringLiteral("/")));
    for (const QString &place : places)
        EXPECT_TRUE(place.endsWith(QLatin1Char('/'))) << place.toStdString();
    QStringList unique = places;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

// Any full path is taken at once, without asking the file system in the window's thread;
// whether a folder is there the model finds in its own thread.
TEST_F(FolderListTest, SettingThePathRaisesChangeOnlyForAnotherFolder)
{
    FolderList list;
    QSignalSpy change(&list, &FolderList::Change);
    EXPECT_TRUE(list.setPath(m_dir.filePath("images")));
    EXPECT_EQ(list.Path(), folder("images"));
    EXPECT_EQ(change.count(), 1);

    EXPECT_TRUE(list.setPath(m_dir.filePath("images/")));
    EXPECT_EQ(change.count(), 1);

    EXPECT_FALSE(list.setPath(QStringLiteral("images")));
    EXPECT_FALSE(list.setPath(QString()));
    EXPECT_EQ(list.Path(), folder("images"));
    EXPECT_EQ(change.count(), 1);
}

// The tree starts where its drive list points, the folder chosen in it; a place that does not
// hold the folder leaves the whole file system shown.
TEST_F(FolderListTest, ThePlaceAndThePathAreSetTogether)
{
    FolderList list;
    auto *model = qobject_cast<FolderTreeModel *>(list.model());
    QSignalSpy change(&list, &FolderList::Change);
    list.setPlaceAndPath(m_dir.path(), m_dir.filePath("images/site"));
    EXPECT_EQ(model->pathOf(list.rootIndex()), folder());
    EXPECT_EQ(list.Path(), folder("images/site"));
    EXPECT_EQ(model->pathOf(list.currentIndex()), folder("images/site"));
    EXPECT_EQ(change.count(), 1);
    list.setPlaceAndPath(m_dir.path(), m_dir.filePath("images/site"));
    EXPECT_EQ(change.count(), 1);
    list.setPlaceAndPath(m_dir.filePath("images/site"), m_dir.filePath("images"));
    EXPECT_EQ(model->pathOf(list.rootIndex()), QStringLiteral("/"));
    EXPECT_EQ(list.Path(), folder("images"));
    EXPECT_EQ(change.count(), 2);
}

TEST_F(FolderListTest, ChoosingAFolderInTheTreeFollowsIt)
{
    FolderList list;
    list.setPath(m_dir.filePath("images"));
    QSignalSpy change(&list, &FolderList::Change);
    const auto *model = list.model();
    const QModelIndex images = list.currentIndex();
    ASSERT_TRUE(images.isValid());
    // The model reads folders in its own thread; a loaded machine can take a while, and
    // processing events returns at once while none are pending, so wait on the clock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(images) > 0; }, 20000));
    const QModelIndex site = model->index(0, 0, images);
    ASSERT_TRUE(site.isValid());
    list.setCurrentIndex(site);
    EXPECT_EQ(list.Path(), folder("images/site"));
    EXPECT_EQ(change.count(), 1);
}

// A chosen folder that goes, however it goes, is told by name and leaves no folder chosen:
// never a neighbour, into which a copy or a download would then go. The path, the tree's
// row and its selection, the line above the tree and a screen reader all agree.
TEST_F(FolderListTest, AChosenFolderThatGoesIsToldAndNoNeighbourIsChosen)
{
    struct Way
    {
        const char *name;
        const char *chosen;
        std::function<bool(QDir, FolderList &)> go;
        const char *comes; // a folder the change brings, once shown
    };
    const Way ways[] = {
        {"removed outside", "images/site", [](QDir root, FolderList &) { return root.rmdir("images/site"); }, nullptr},
        {"renamed outside", "images/site",
         [](QDir root, FolderList &) { return root.rename("images/site", "images/zeta"); }, "images/zeta"},
        {"its parent renamed outside", "images/site",
         [](QDir root, FolderList &) { return root.rename("images", "pictures"); }, "pictures"},
        {"removed, the list read again at once", "images/site",
         [](QDir root, FolderList &list) {
             const bool removed = root.rmdir("images/site");
             list.Refresh();
             return removed;
         },
         nullptr},
        {"the place itself removed", "", [](QDir root, FolderList &) { return QDir(root.filePath("images")).removeRecursively(); }, nullptr},
        {"never there", "missing", [](QDir, FolderList &) { return true; }, nullptr},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        QDir(m_dir.path()).mkpath(QStringLiteral("images/alpha"));
        QDir(m_dir.path()).mkpath(QStringLiteral("images/site"));
        QDir(m_dir.path()).mkpath(QStringLiteral("images/gamma"));
        const bool placeGoes = QByteArray(way.chosen).isEmpty();
        ScriptedDialogs dialogs;
        FolderList list;
        list.resize(300, 200);
        list.show();
        auto *model = qobject_cast<FolderTreeModel *>(list.model());
        if (placeGoes)
            list.setPlace(m_dir.filePath("images"));
        else
            list.setPlaceAndPath(m_dir.path(), m_dir.filePath(way.chosen));
        const QString chosen = list.Path();
        if (QFileInfo::exists(chosen)) {
            // The neighbours are shown and every folder on the way is watched.
            ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->indexOf(folder("images"))) == 3; }, 20000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return model->isRead(list.currentIndex()); }, 20000));
        }
        QStringList pathsAtChange;
        QObject::connect(&list, &FolderList::Change, [&] { pathsAtChange << list.Path(); });
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(chosen).withIcon(MsgBoxIcon::Exclamation);
        ASSERT_TRUE(way.go(QDir(m_dir.path()), list));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.pendingCount() == 0; }, 20000));
        if (way.comes) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return rowsShown(*model, folder(way.comes)); }, 20000));
        }
        EXPECT_EQ(pathsAtChange, QStringList{QString()});
        EXPECT_TRUE(list.Path().isEmpty());
        EXPECT_FALSE(list.currentIndex().isValid());
        EXPECT_TRUE(list.selectionModel()->selectedIndexes().isEmpty());
        EXPECT_TRUE(list.pathLine().text().isEmpty());
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Description).isEmpty());
        list.hide();
        QDir(m_dir.filePath("pictures")).removeRecursively();
        QDir(m_dir.filePath("images")).removeRecursively();
    }
}

// A list with no folder chosen names none: no path, no row, nothing above the tree, and a
// screen reader hears the list by its name alone, never "/" where its tree starts. Clearing
// raises no Change; reading the tree again or taking the focus chooses nothing.
TEST_F(FolderListTest, WithNoFolderChosenTheListNamesNone)
{
    FolderList list;
    list.setAccessibleName(QStringLiteral("Target Path"));
    list.resize(300, 200);
    list.show();
    const auto namesNone = [&] {
        EXPECT_TRUE(list.Path().isEmpty());
        EXPECT_FALSE(list.currentIndex().isValid());
        EXPECT_TRUE(list.selectionModel()->selectedIndexes().isEmpty());
        EXPECT_TRUE(list.pathLine().text().isEmpty());
        EXPECT_TRUE(list.pathLine().toolTip().isEmpty());
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&list);
        EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Target Path"));
        EXPECT_TRUE(reader->text(QAccessible::Description).isEmpty());
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(const_cast<QLabel *>(&list.pathLine()))->text(QAccessible::Name).isEmpty());
    };
    {
        SCOPED_TRACE("a new list");
        namesNone();
    }
    list.setPlace(m_dir.path());
    QSignalSpy change(&list, &FolderList::Change);
    list.clearPath();
    {
        SCOPED_TRACE("cleared");
        namesNone();
    }
    list.Refresh();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus(Qt::TabFocusReason);
    {
        SCOPED_TRACE("read again and focused");
        namesNone();
    }
    EXPECT_EQ(change.count(), 0);
}

// Every way of choosing a folder leaves the state of none: from code, by the keys, by a click.
TEST_F(FolderListTest, ChoosingAFolderAnyWayEndsNoFolderChosen)
{
    struct Way
    {
        const char *name;
        std::function<void(FolderList &, const QModelIndex &)> choose;
    };
    const Way ways[] = {
        {"from code", [&](FolderList &list, const QModelIndex &) { list.setPath(m_dir.filePath("images")); }},
        {"by the Down key", [](FolderList &list, const QModelIndex &) { QTest::keyClick(&list, Qt::Key_Down); }},
        {"by a click", [](FolderList &list, const QModelIndex &row) {
             QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(row).center());
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        FolderList list;
        list.resize(300, 200);
        list.show();
        list.setPlace(m_dir.path());
        list.clearPath();
        const QModelIndex images = qobject_cast<FolderTreeModel *>(list.model())->indexOf(m_dir.filePath("images"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.visualRect(images).isValid(); }, 20000));
        QSignalSpy change(&list, &FolderList::Change);
        way.choose(list, images);
        EXPECT_EQ(list.Path(), folder("images"));
        EXPECT_EQ(change.count(), 1);
        EXPECT_EQ(list.currentIndex(), images);
        EXPECT_EQ(list.pathLine().toolTip(), folder("images"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Description), folder("images"));
    }
}

// Return and Enter open the current folder and go no further: in a dialog they never reach
// its default button. With no folder chosen they choose nothing.
TEST_F(FolderListTest, ReturnOpensTheCurrentFolderAndNeverReachesTheDefaultButton)
{
    QDialog dialog;
    auto *list = new FolderList(&dialog);
    list->setGeometry(0, 0, 300, 200);
    auto *close = new QPushButton(QStringLiteral("Close"), &dialog);
    close->setGeometry(0, 210, 100, 30);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    QSignalSpy pressed(close, &QPushButton::clicked);
    dialog.show();
    list->setPlace(m_dir.path());
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key &key : {Key{Qt::Key_Return, {}}, Key{Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(key.key == Qt::Key_Return ? "Return" : "Enter");
        list->clearPath();
        QTest::keyClick(list, key.key, key.modifiers);
        EXPECT_TRUE(list->Path().isEmpty());

        ASSERT_TRUE(list->setPath(m_dir.filePath("images")));
        const QModelIndex images = list->currentIndex();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(images) == 1; }, 20000));
        list->collapse(images);
        QTest::keyClick(list, key.key, key.modifiers);
        EXPECT_TRUE(list->isExpanded(images));
        EXPECT_EQ(list->Path(), folder("images"));
    }
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

// A folder far down a long list: once the model has read the folders, the chosen one is in
// sight and the line above the tree names it.
TEST_F(FolderListTest, TheChosenFolderComesIntoSightAndItsPathIsShown)
{
    for (int i = 0; i < 60; ++i)
        QDir(m_dir.path()).mkdir(QStringLiteral("run%1").arg(i, 2, 10, QLatin1Char('0')));
    FolderList list;
    list.resize(300, 100);
    list.show();
    list.setPlace(m_dir.path());
    list.setPath(m_dir.filePath("run57"));
    const QModelIndex place = list.rootIndex();
    // The chosen row exists at once; its neighbours arrive from the model's thread and push it down.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list.model()->rowCount(place) == 61 && list.currentIndex().row() == 58; }, 20000));
    const auto chosenInSight = [&] {
        const QRect row = list.visualRect(list.currentIndex());
        return list.currentIndex().isValid() && row.isValid() && list.viewport()->rect().contains(row);
    };
    EXPECT_TRUE(QTest::qWaitFor(chosenInSight, 20000));
    const QLabel &line = list.pathLine();
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.toolTip(), folder("run57"));
    EXPECT_TRUE(line.text().endsWith(QStringLiteral("run57/")) || line.text() == folder("run57")) << line.text().toStdString();
    EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), line.contentsRect().width());
    EXPECT_GE(list.viewport()->geometry().top(), line.geometry().bottom());
}

// The pop-up over the list acts on the chosen folder: a right click chooses nothing.
TEST_F(FolderListTest, OnlyTheLeftButtonChoosesAFolder)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("other"));
    FolderList list;
    list.resize(300, 200);
    list.show();
    list.setPlace(m_dir.path());
    list.setPath(m_dir.filePath("images"));
    QSignalSpy change(&list, &FolderList::Change);
    const QModelIndex other = qobject_cast<FolderTreeModel *>(list.model())->indexOf(m_dir.filePath("other"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.visualRect(other).isValid(); }, 20000));
    const QPoint onOther = list.visualRect(other).center();
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, onOther);
    QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, onOther);
    EXPECT_EQ(list.Path(), folder("images"));
    EXPECT_EQ(change.count(), 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onOther);
    EXPECT_EQ(list.Path(), folder("other"));
    EXPECT_EQ(change.count(), 1);
}

// A folder named in Latin-1 bytes is a row like any other: chosen, the list's path reaches it.
TEST_F(FolderListTest, AFolderNotNamedInUtf8CanBeChosen)
{
    const NativeNamedTree made(QFile::encodeName(m_dir.path()) + "/K\xfchlhaus");
    ASSERT_EQ(::mkdir(made.path().constData(), 0755), 0);
    FolderList list;
    list.setPlace(m_dir.path());
    QSignalSpy change(&list, &FolderList::Change);
    const auto rowNamedInBytes = [&] {
        for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
            const QModelIndex index = list.model()->index(row, 0, list.rootIndex());
            if (NativePath::holdsRawBytes(index.data().toString()))
                return index;
        }
        return QModelIndex();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowNamedInBytes().isValid(); }, 20000));
    list.setCurrentIndex(rowNamedInBytes());
    EXPECT_EQ(NativePath::encode(list.Path()), made.path() + '/');
    EXPECT_EQ(change.count(), 1);
}

TEST_F(FolderListTest, DriveListChoosesThePlaceHoldingAFolder)
{
    DriveList drives;
    QSignalSpy change(&drives, &DriveList::Change);
    drives.setDrive(QStringLiteral("/"));
    drives.setDrive(QDir::homePath() + QStringLiteral("/somewhere/below"));
    EXPECT_EQ(drives.Drive(), FolderPlaces::folderText(QDir::homePath()));
    drives.setDrive(QStringLiteral("/"));
    EXPECT_EQ(drives.Drive(), QStringLiteral("/"));
    EXPECT_GE(change.count(), 1);
}

namespace {

std::vector<QAccessibleTableModelChangeEvent::ModelChangeType> heardTreeChanges;
QAccessible::UpdateHandler bridgeHandler = nullptr;

void hearTreeChange(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TableModelChanged)
        heardTreeChanges.push_back(static_cast<QAccessibleTableModelChangeEvent *>(event)->modelChangeType());
    if (bridgeHandler)
        bridgeHandler(event);
}

} // namespace

// A screen reader reads the tree while its rows change: a new place puts other folders in
// every row, which it is told of, and subfolders coming and going leave nothing stale to read.
TEST_F(FolderListTest, AScreenReaderHearsTheTreeChangeAndReadsItWhileSubfoldersComeAndGo)
{
    if (!QAccessible::isActive())
        GTEST_SKIP() << "needs the accessibility bus that scripts/run-tests starts";
    const QDir images(m_dir.filePath("images"));
    for (const char *run : {"run1", "run2", "run3"})
        images.mkdir(QString::fromLatin1(run));
    FolderList list;
    list.resize(300, 200);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    list.setPlace(m_dir.path());
    heardTreeChanges.clear();
    bridgeHandler = QAccessible::installUpdateHandler(hearTreeChange);
    list.setPlace(images.path());
    QAccessible::installUpdateHandler(bridgeHandler);
    // The last word on the rows is that they are all new.
    ASSERT_FALSE(heardTreeChanges.empty());
    EXPECT_EQ(heardTreeChanges.back(), QAccessibleTableModelChangeEvent::ModelReset);

    list.setPath(images.filePath("site"));
    const auto subfolderCount = [&] { return list.model()->rowCount(list.rootIndex()); };
    const auto readTree = [&] {
        QStringList names;
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(&list);
        for (int child = 0; child < tree->childCount(); ++child)
            names << tree->child(child)->text(QAccessible::Name);
        return names;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return subfolderCount() == 4; }, 20000));
    EXPECT_TRUE(readTree().contains("run3"));
    for (const char *run : {"run1", "run2", "run3"})
        images.rmdir(QString::fromLatin1(run));
    ASSERT_TRUE(QTest::qWaitFor([&] { return subfolderCount() == 1; }, 20000));
    EXPECT_FALSE(readTree().contains("run3"));
    images.mkdir(QStringLiteral("run4"));
    list.Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return readTree().contains("run4"); }, 20000));
    // The chosen folder going is told, and nothing is chosen in its place.
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(folder("images/site"));
    images.rmdir(QStringLiteral("site"));
    list.Refresh();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !readTree().contains("site") && dialogs.pendingCount() == 0; }, 20000));
    EXPECT_TRUE(list.Path().isEmpty());
}
