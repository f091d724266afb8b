#include "BrowserFixture.h"

#include "platform/FolderPlaces.h"
#include "platform/FolderTreeModel.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/widgets/DriveList.h"

#include <QApplication>
#include <QKeyEvent>

// The folders the browser shows in place of remembered ones it cannot use, and its folder
// trees by keyboard.
namespace {

class LoadIMGFoldersTest : public BrowserFixture
{
protected:
    QString makeFolder(const QString &name) const
    {
        const QString path = FolderPlaces::folderText(folder.filePath(name));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    QString makeFile(const QString &name) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Runs the Thumbnails command on a browser shown as the user sees it, modal as the
    // program shows it.
    void browseShown(const std::function<void(LoadIMG &)> &action)
    {
        dialogs.handleWindow(QStringLiteral("LoadIMG"), [action](QObject &window) {
            auto &browser = dynamic_cast<LoadIMG &>(window);
            browser.setWindowModality(Qt::ApplicationModal);
            browser.show();
            action(browser);
        });
        frame->mnuLoadThumb_Click();
    }

    // Gives the control the focus once its window holds the keyboard: the test displays
    // have no window manager to hand it to a freshly shown window, and a dialog counts as
    // active while only its owner holds the keyboard.
    static void focus(QWidget &control)
    {
        QWidget *window = control.window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 20000));
        control.setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), &control);
    }

    // Waits until the folder tree has read the subfolders of its chosen folder.
    static bool subfoldersRead(const FolderList &tree, int count)
    {
        return QTest::qWaitFor([&] { return tree.model()->rowCount(tree.currentIndex()) == count; }, 20000);
    }
};

// Counts the Return and Enter presses that reach a window itself.
class ReturnsReaching : public QObject
{
public:
    explicit ReturnsReaching(QWidget &window) { window.installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            m_count += key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return false;
    }

private:
    int m_count = 0;
};

} // namespace

// HOME names a folder that is missing: the stand-in is the home of the user database. Each
// folder that cannot be used is told once, by what is wrong with it.
TEST_F(LoadIMGFoldersTest, UnusableFoldersShowTheHomeFolderAndAreToldWhy)
{
    const QString home = makeFolder(QStringLiteral("user"));
    const ScopedHomeFolder testHome(folder.filePath(QStringLiteral("missing home")), home);
    const QString gone = folder.filePath(QStringLiteral("gone/"));
    const QString file = makeFile(QStringLiteral("was a folder"));
    const QString relative = QStringLiteral("images/");
    const QString goneText = QStringLiteral("The folder %1 no longer exists; the browser shows your home folder in its place.");
    const QString fileText = QStringLiteral("%1 is not a folder; the browser shows your home folder in its place.");
    const QString relativeText =
        QStringLiteral("%1 is not a full folder path (one that starts with \"/\"); the browser shows your home folder in its place.");
    struct Case
    {
        QString source;
        QString target;
        QStringList told;
    };
    const Case cases[] = {
        {gone, target, {goneText.arg(gone)}},
        {images, file, {fileText.arg(file)}},
        {relative, target, {relativeText.arg(relative)}},
        {file, relative, {fileText.arg(file), relativeText.arg(relative)}},
        {file, file, {fileText.arg(file)}},
        {QString(), QString(), {}},
    };
    showFrame();
    for (const Case &c : cases) {
        SCOPED_TRACE((c.source + " -> " + c.target).toStdString());
        state.gSourcePath = c.source;
        state.gTargetPath = c.target;
        for (const QString &told : c.told)
            dialogs.answer(MsgBoxAnswer::Ok).withPrompt(told).withIcon(MsgBoxIcon::Information);
        browse([&](LoadIMG &browser) {
            EXPECT_EQ(dialogs.pendingCount(), 0);
            const bool sourceUsable = c.source == images;
            const bool targetUsable = c.target == target;
            EXPECT_EQ(browser.Dir1->Path(), sourceUsable ? images : home);
            EXPECT_EQ(browser.sourceFolder(), browser.Dir1->Path());
            EXPECT_EQ(browser.Dir2->Path(), targetUsable ? target : home);
            EXPECT_EQ(browser.Drive2->Drive(), FolderPlaces::placeHolding(browser.Dir2->Path(), FolderPlaces::list()));
            // Each tree starts where its drive list points.
            for (const auto &[drive, tree] : {std::pair{browser.Drive1, browser.Dir1}, std::pair{browser.Drive2, browser.Dir2}})
                EXPECT_EQ(qobject_cast<FolderTreeModel *>(tree->model())->pathOf(tree->rootIndex()), drive->Drive());
            browser.Command2_Click();
        });
        EXPECT_EQ(state.gSourcePath, c.source);
        EXPECT_EQ(state.gTargetPath, c.target);
    }
}

// Neither HOME nor the user database names a folder: no list falls back to "/", the target
// tree has no folder chosen. The user is told to choose, Copy, Transfer, New Folder and
// Rename ask for a target first and write nothing, and a folder chosen in the target tree is
// taken.
TEST_F(LoadIMGFoldersTest, WithoutAHomeFolderTheTargetIsChosenBeforeAnythingIsCopied)
{
    const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{}, folder.filePath(QStringLiteral("missing")));
    const QString gone = folder.filePath(QStringLiteral("gone/"));
    const QString image = QStringLiteral("PYRELLE-NO-TARGET-%1.SIT").arg(QCoreApplication::applicationPid());
    writeSit(image);
    state.gTargetPath = gone;
    const QString chooseFirst = QStringLiteral("No target folder is chosen: choose one under Target Options first.");
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The folder %1 no longer exists, and your home folder cannot be found: choose a folder "
                                   "in the browser.")
                        .arg(gone));
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_EQ(browser.sourceFolder(), images);
        EXPECT_TRUE(browser.Dir2->Path().isEmpty());
        EXPECT_FALSE(browser.Dir2->currentIndex().isValid());
        EXPECT_TRUE(browser.Dir2->pathLine().text().isEmpty());
        browser.Command11_Click();
        for (ThreeDButton *command : {browser.Command8, browser.Command9}) {
            SCOPED_TRACE(command->objectName().toStdString());
            ASSERT_TRUE(command->isEnabled());
            dialogs.answer(MsgBoxAnswer::Ok).withPrompt(chooseFirst).withIcon(MsgBoxIcon::Exclamation);
            command->click();
            EXPECT_EQ(dialogs.pendingCount(), 0);
            EXPECT_FALSE(QFile::exists(QStringLiteral("/") + image));
            EXPECT_TRUE(QFile::exists(images + image));
        }
        for (void (LoadIMG::*folderCommand)() : {&LoadIMG::mnuCreateFolder_Click, &LoadIMG::mnuRename_Click}) {
            dialogs.answer(MsgBoxAnswer::Ok).withPrompt(chooseFirst);
            (browser.*folderCommand)();
            EXPECT_EQ(dialogs.pendingCount(), 0);
        }
        EXPECT_TRUE(browser.Dir2->Path().isEmpty());

        ASSERT_TRUE(browser.Dir2->setPath(target));
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral(" Copied to ") + target.chopped(1));
        browser.Command8->click();
        EXPECT_TRUE(QFile::exists(target + image));
        browser.Command2_Click();
    });
    EXPECT_EQ(state.gTargetPath, gone);
}

// Nothing remembered and no home folder: the source tree lists no folder until the user
// chooses one.
TEST_F(LoadIMGFoldersTest, WithoutAHomeFolderNothingIsListedUntilASourceIsChosen)
{
    const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{});
    writeSits(3);
    state.gSourcePath.clear();
    state.gTargetPath.clear();
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("Your home folder cannot be found: choose the source and target folders in the browser."));
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_TRUE(browser.isListReady());
        EXPECT_TRUE(browser.sourceFolder().isEmpty());
        for (const FolderList *tree : {browser.Dir1, browser.Dir2}) {
            EXPECT_TRUE(tree->Path().isEmpty()) << tree->objectName().toStdString();
            EXPECT_TRUE(tree->pathLine().text().isEmpty()) << tree->objectName().toStdString();
        }
        EXPECT_EQ(browser.SSPanel2->caption().trimmed(), QString());
        EXPECT_EQ(browser.File1->count(), 0);
        EXPECT_TRUE(captions(browser).isEmpty());
        EXPECT_TRUE(browser.Command2->isEnabled());

        ASSERT_TRUE(browser.Dir1->setPath(images));
        EXPECT_EQ(browser.sourceFolder(), images);
        EXPECT_EQ(captions(browser).size(), 3);
        browser.Command2_Click();
    });
}

// Arrow keys move through a folder tree and leave the focus there; Return opens the folder
// and never closes the browser, in the source tree (which lists each folder it reaches) and
// in the target tree alike: the key never reaches the dialog, which would take it for its
// default button.
TEST_F(LoadIMGFoldersTest, TheFolderTreesKeepTheFocusAndReturnOpensTheFolder)
{
    writeSits(2);
    const QString below = makeFolder(QStringLiteral("images/below"));
    const QString inside = makeFolder(QStringLiteral("target/inside"));
    QFile::copy(images + QStringLiteral("IMG000.SIT"), below + QStringLiteral("DEEP.SIT"));
    showFrame();
    browseShown([&](LoadIMG &browser) {
        EXPECT_EQ(browser.sourceFolder(), images);
        const ReturnsReaching returnsReachingTheDialog(browser);
        for (FolderList *tree : {browser.Dir1, browser.Dir2}) {
            SCOPED_TRACE(tree->objectName().toStdString());
            ASSERT_TRUE(subfoldersRead(*tree, 1));
            focus(*tree);
            QTest::keyClick(tree, Qt::Key_Down);
            EXPECT_EQ(tree->Path(), tree == browser.Dir1 ? below : inside);
            EXPECT_EQ(QApplication::focusWidget(), tree);
            tree->collapse(tree->currentIndex());
            QTest::keyClick(tree, Qt::Key_Return);
            EXPECT_TRUE(tree->isExpanded(tree->currentIndex()));
            QTest::keyClick(tree, Qt::Key_Enter);
            EXPECT_EQ(returnsReachingTheDialog.count(), 0);
            EXPECT_TRUE(browser.isVisible());
            EXPECT_EQ(state.gBrowserState, 99);
            EXPECT_EQ(QApplication::focusWidget(), tree);
        }
        EXPECT_EQ(browser.sourceFolder(), below);
        EXPECT_EQ(captions(browser), QStringList{QStringLiteral("DEEP.SIT")});
        browser.Command2->click();
    });
    EXPECT_EQ(state.gBrowserState, 0);
}

// A chosen folder renamed or removed outside the program is told by name, and no neighbour
// takes its place: the target tree then has no folder chosen, so Copy asks for one and
// copies nothing; the source tree lists no folder, and Current Path names none, as its tree
// shows none chosen.
TEST_F(LoadIMGFoldersTest, AChosenFolderThatGoesOutsideIsToldAndNoNeighbourTakesItsPlace)
{
    writeSits(2);
    const QString gamma = makeFolder(QStringLiteral("gamma")); // the target's neighbour
    const QString renamed = folder.filePath(QStringLiteral("target-renamed/"));
    const auto goneText = [](const QString &path) {
        return QStringLiteral("The folder %1 no longer exists: it was renamed or removed. No folder is chosen in its "
                              "place; choose one.")
            .arg(path);
    };
    showFrame();
    browseShown([&](LoadIMG &browser) {
        ASSERT_EQ(browser.Dir2->Path(), target);
        ASSERT_EQ(browser.sourceFolder(), images);
        // Each chosen folder and the folder holding it are read, and so watched.
        for (FolderList *tree : {browser.Dir1, browser.Dir2}) {
            auto *model = qobject_cast<FolderTreeModel *>(tree->model());
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return model->isRead(tree->currentIndex()) && model->isRead(tree->currentIndex().parent());
            }, 20000)) << tree->objectName().toStdString();
        }
        browser.Command11_Click();
        ASSERT_TRUE(browser.Command8->isEnabled());

        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(goneText(target)).withIcon(MsgBoxIcon::Exclamation);
        ASSERT_TRUE(QDir().rename(target, renamed));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.pendingCount() == 0; }, 20000));
        EXPECT_TRUE(browser.Dir2->Path().isEmpty());
        EXPECT_FALSE(browser.Dir2->currentIndex().isValid());
        EXPECT_TRUE(browser.Dir2->pathLine().text().isEmpty());
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(QStringLiteral("No target folder is chosen: choose one under Target Options first."));
        browser.Command8->click();
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_TRUE(QDir(gamma).isEmpty());
        EXPECT_TRUE(QDir(renamed).isEmpty());

        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(goneText(images)).withIcon(MsgBoxIcon::Exclamation);
        ASSERT_TRUE(QDir(images).removeRecursively());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.pendingCount() == 0 && browser.isListReady(); }, 20000));
        EXPECT_TRUE(browser.Dir1->Path().isEmpty());
        EXPECT_FALSE(browser.Dir1->currentIndex().isValid());
        EXPECT_TRUE(browser.sourceFolder().isEmpty());
        EXPECT_EQ(browser.SSPanel2->caption().trimmed(), QString());
        EXPECT_EQ(browser.File1->count(), 0);
        EXPECT_TRUE(captions(browser).isEmpty());
        browser.Command2->click();
    });
}
