#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A main window with a menu bar: File > Preferences, Save > Save BMP, a separator, About.
class MenuItemAccessibleTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { testApplication(); }

    MenuItemAccessibleTest()
    {
        file = window.menuBar()->addMenu(QStringLiteral("&File"));
        preferences = file->addAction(QStringLiteral("&Preferences"));
        save = file->addMenu(QStringLiteral("&Save"));
        saveBmp = save->addAction(QStringLiteral("Save &BMP"));
        saveBmp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
        separator = file->addSeparator();
        about = file->addAction(QStringLiteral("About"));
    }

    static QAccessibleInterface *itemOf(QAction *action) { return QAccessible::queryAccessibleInterface(action); }

    // The item as a reader finds it: a child of its menu.
    static QAccessibleInterface *childOf(QMenu *menu, QAction *action)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
        return accessible->child(int(menu->actions().indexOf(action)));
    }

    static void press(QAction *action)
    {
        itemOf(action)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    QMainWindow window;
    QMenu *file = nullptr;
    QAction *preferences = nullptr;
    QMenu *save = nullptr;
    QAction *saveBmp = nullptr;
    QAction *separator = nullptr;
    QAction *about = nullptr;
};

} // namespace

// A reader's Press answers before the command runs: a command that opens a window and waits
// for it would otherwise hold the reader's call until the window closed. The command then
// runs once, from the event loop, as after a click.
TEST_F(MenuItemAccessibleTest, PressAnswersAtOnceAndTheCommandRunsAfterwards)
{
    for (QAction *command : {preferences, saveBmp, about}) {
        QSignalSpy triggered(command, &QAction::triggered);
        press(command);
        EXPECT_EQ(triggered.count(), 0) << command->text().toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(triggered.count(), 1) << command->text().toStdString();
    }
}

// As a click on the item does, Press closes the open menus before the command runs.
TEST_F(MenuItemAccessibleTest, PressClosesTheOpenMenus)
{
    window.show();
    file->popup(window.mapToGlobal(QPoint(0, 0)));
    save->popup(window.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(save->isVisible());
    bool menusOpenWhileRunning = true;
    QObject::connect(saveBmp, &QAction::triggered, [&] { menusOpenWhileRunning = file->isVisible() || save->isVisible(); });
    press(saveBmp);
    EXPECT_FALSE(save->isVisible());
    EXPECT_FALSE(file->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(menusOpenWhileRunning);
}

TEST_F(MenuItemAccessibleTest, ADisabledItemOrSeparatorDoesNothing)
{
    preferences->setEnabled(false);
    QSignalSpy triggered(preferences, &QAction::triggered);
    EXPECT_TRUE(itemOf(preferences)->state().disabled);
    press(preferences);
    QCoreApplication::processEvents();
    EXPECT_EQ(triggered.count(), 0);

    QAccessibleInterface *line = childOf(file, separator);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::Separator);
    EXPECT_TRUE(line->actionInterface()->actionNames().isEmpty());
}

// A command disabled between the reader's Press and its turn does not run.
TEST_F(MenuItemAccessibleTest, ACommandDisabledBeforeItsTurnDoesNotRun)
{
    QSignalSpy triggered(about, &QAction::triggered);
    press(about);
    about->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(triggered.count(), 0);
}

TEST_F(MenuItemAccessibleTest, ACheckableItemTurnsOnceAsOnAClick)
{
    preferences->setCheckable(true);
    QSignalSpy toggled(preferences, &QAction::toggled);
    press(preferences);
    QCoreApplication::processEvents();
    EXPECT_TRUE(preferences->isChecked());
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_TRUE(itemOf(preferences)->state().checked);
}

// The items read as Qt's own do: by their caption without its access key, as menu items,
// children of their menu, a sub-menu's item holding the sub-menu and opening it by ShowMenu.
TEST_F(MenuItemAccessibleTest, ItemsReadAsQtsOwnWithinTheirMenus)
{
    struct Case { QMenu *menu; QAction *action; const char *name; const char *action_name; };
    const Case cases[] = {
        {file, preferences, "Preferences", "Press"},
        {file, save->menuAction(), "Save", "ShowMenu"},
        {save, saveBmp, "Save BMP", "Press"},
        {file, about, "About", "Press"},
    };
    for (const Case &c : cases) {
        QAccessibleInterface *item = childOf(c.menu, c.action);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item, itemOf(c.action)) << c.name;
        EXPECT_EQ(item->role(), QAccessible::MenuItem) << c.name;
        EXPECT_EQ(item->text(QAccessible::Name), c.name);
        EXPECT_EQ(item->parent(), QAccessible::queryAccessibleInterface(c.menu)) << c.name;
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{c.action_name}) << c.name;
    }
    EXPECT_EQ(itemOf(saveBmp)->text(QAccessible::Accelerator), QKeySequence(Qt::CTRL | Qt::Key_B).toString());

    QAccessibleInterface *saveItem = itemOf(save->menuAction());
    ASSERT_EQ(saveItem->childCount(), 1);
    EXPECT_EQ(saveItem->child(0), QAccessible::queryAccessibleInterface(save));
    EXPECT_EQ(saveItem->indexOfChild(saveItem->child(0)), 0);

    QAccessibleInterface *fileItem = QAccessible::queryAccessibleInterface(window.menuBar())->child(0);
    ASSERT_NE(fileItem, nullptr);
    EXPECT_EQ(fileItem->text(QAccessible::Name), "File");
    window.show();
    fileItem->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(file->isVisible());
    fileItem->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(file->isVisible());
}

// An action that no menu holds is no menu item.
TEST_F(MenuItemAccessibleTest, AnActionOutsideMenusIsNoMenuItem)
{
    QAction loose(QStringLiteral("Loose"));
    EXPECT_EQ(itemOf(&loose), nullptr);
}
