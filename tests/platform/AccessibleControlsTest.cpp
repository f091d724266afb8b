#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class AccessibleControlsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { testApplication(); }

    QWidget window;
};

} // namespace

// Qt's own Toggle only flips the check mark; ours clicks, so that the window's click
// handler runs as it does for the mouse.
TEST_F(AccessibleControlsTest, ToggleClicksCheckBoxesAndOptions)
{
    auto *box = new QCheckBox(QStringLiteral("&Embed Sound Files"), &window);
    auto *first = new QRadioButton(QStringLiteral("Convert to BMP"), &window);
    auto *second = new QRadioButton(QStringLiteral("Convert to TXI"), &window);
    first->setChecked(true);
    struct Case { QAbstractButton *button; QAccessible::Role role; const char *name; bool checkedAfter; int clicks; };
    const Case cases[] = {
        {box, QAccessible::CheckBox, "Embed Sound Files", true, 1},
        {box, QAccessible::CheckBox, "Embed Sound Files", false, 1},
        {second, QAccessible::RadioButton, "Convert to TXI", true, 1},
        {second, QAccessible::RadioButton, "Convert to TXI", true, 1}, // a checked option stays, as on a click
    };
    for (const Case &c : cases) {
        QSignalSpy clicked(c.button, &QAbstractButton::clicked);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(c.button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

        EXPECT_EQ(c.button->isChecked(), c.checkedAfter) << c.name;
        EXPECT_EQ(accessible->state().checked, c.checkedAfter) << c.name;
        EXPECT_EQ(clicked.count(), c.clicks) << c.name;
    }
    EXPECT_FALSE(first->isChecked());
}

// A plain widget that stands as a window is announced as one: a main window as a frame, a
// tool or modal window as a dialog; inside a window it stays a plain area.
TEST_F(AccessibleControlsTest, APlainWidgetStandingAsAWindowIsAFrameOrADialog)
{
    QWidget main(nullptr, Qt::Window);
    QWidget question(nullptr, Qt::Tool | Qt::WindowTitleHint);
    QWidget blocking(nullptr, Qt::Window);
    blocking.setWindowModality(Qt::ApplicationModal);
    auto *area = new QWidget(&main);
    struct Case { QWidget *widget; QAccessible::Role role; const char *what; };
    for (const Case &c : {Case{&main, QAccessible::Window, "main window"}, Case{&question, QAccessible::Dialog, "tool window"},
                          Case{&blocking, QAccessible::Dialog, "modal window"}, Case{area, QAccessible::Client, "area"}}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr) << c.what;
        EXPECT_EQ(accessible->role(), c.role) << c.what;
    }
}

TEST_F(AccessibleControlsTest, ADisabledControlIgnoresTheAction)
{
    auto *box = new QCheckBox(QStringLiteral("Auto Update"), &window);
    box->setEnabled(false);
    QSignalSpy clicked(box, &QAbstractButton::clicked);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(clicked.count(), 0);
}

namespace {

// A palette list as the windows fill it, named by its purpose.
QComboBox *paletteList(QWidget &window)
{
    auto *list = new QComboBox(&window);
    list->addItems({QStringLiteral("HOT IRON"), QStringLiteral("RAINBOW"), QStringLiteral("GREY")});
    list->setAccessibleName(QStringLiteral("Palette"));
    return list;
}

QAccessibleInterface *accessibleOf(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control);
}

} // namespace

// Screen readers hear a list by its purpose and its choice as its value, and find its entries.
TEST_F(AccessibleControlsTest, AListIsNamedByItsPurposeWithItsChoiceAsItsValue)
{
    QComboBox *list = paletteList(window);
    auto *label = new QLabel(QStringLiteral("&Language"), &window);
    auto *languages = new QComboBox(&window);
    languages->addItems({QStringLiteral("English"), QStringLiteral("Deutsch")});
    label->setBuddy(languages);
    list->setCurrentIndex(1);

    struct Case { QComboBox *list; const char *name; const char *value; };
    for (const Case &c : {Case{list, "Palette", "RAINBOW"}, Case{languages, "Language", "English"}}) {
        QAccessibleInterface *accessible = accessibleOf(c.list);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
        EXPECT_EQ(accessible->text(QAccessible::Value), c.value) << c.name;
        ASSERT_EQ(accessible->childCount(), c.list->count()) << c.name;
        for (int row = 0; row < c.list->count(); ++row) {
            QAccessibleInterface *entry = accessible->child(row);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->role(), QAccessible::ListItem);
            EXPECT_EQ(entry->text(QAccessible::Name), c.list->itemText(row));
            EXPECT_EQ(entry->state().selected, row == c.list->currentIndex()) << c.name << " row " << row;
            EXPECT_EQ(entry->parent(), accessible);
            EXPECT_EQ(accessible->indexOfChild(entry), row);
        }
    }
}

// A click on an entry of the opened list chooses it at once: the list's choice changes and
// the list reports the entry as activated. Press and Toggle on the entry do the same.
TEST_F(AccessibleControlsTest, PressOrToggleOnAnEntryChoosesItAsAClickDoes)
{
    QComboBox *list = paletteList(window);
    struct Case { const QString action; int row; };
    for (const Case &c : {Case{QAccessibleActionInterface::pressAction(), 2},
                          Case{QAccessibleActionInterface::toggleAction(), 0}}) {
        QSignalSpy changed(list, &QComboBox::currentIndexChanged);
        QSignalSpy activated(list, &QComboBox::activated);
        QAccessibleInterface *entry = accessibleOf(list)->child(c.row);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->actionInterface(), nullptr);
        EXPECT_TRUE(entry->actionInterface()->actionNames().contains(c.action));

        entry->actionInterface()->doAction(c.action);

        EXPECT_EQ(list->currentIndex(), c.row) << c.action.toStdString();
        EXPECT_EQ(changed.count(), 1) << c.action.toStdString();
        ASSERT_EQ(activated.count(), 1) << c.action.toStdString();
        EXPECT_EQ(activated.first().first().toInt(), c.row);
        EXPECT_TRUE(entry->state().selected);
        EXPECT_EQ(accessibleOf(list)->text(QAccessible::Value), list->itemText(c.row));
    }
}

TEST_F(AccessibleControlsTest, AnEntryOfADisabledListIsNotChosen)
{
    QComboBox *list = paletteList(window);
    list->setEnabled(false);
    QSignalSpy changed(list, &QComboBox::currentIndexChanged);
    QAccessibleInterface *entry = accessibleOf(list)->child(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->actionInterface() == nullptr || entry->actionInterface()->actionNames().isEmpty());
    if (entry->actionInterface())
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
}

// A list that loses entries while a screen reader holds them: the lost ones turn invalid.
TEST_F(AccessibleControlsTest, AnEntryOfAShortenedListTurnsInvalid)
{
    QComboBox *list = paletteList(window);
    QAccessibleInterface *last = accessibleOf(list)->child(2);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isValid());
    list->removeItem(2);
    EXPECT_FALSE(last->isValid());
    EXPECT_EQ(accessibleOf(list)->childCount(), 2);
    EXPECT_EQ(accessibleOf(list)->child(2), nullptr);
}
