#include "common/QtTranslations.h"
#include "platform/testing/TestApplication.h"
#include "platform/testing/TextFit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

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

namespace {

// What a screen reader reads from a list's text: its whole text, as it asks for it.
QString textOf(QAccessibleInterface *accessible)
{
    QAccessibleTextInterface *text = accessible->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
}

} // namespace

// A reader hears a list's choice without opening it: it reads the list's text.
TEST_F(AccessibleControlsTest, AListsChoiceIsItsText)
{
    QComboBox *list = paletteList(window);
    QAccessibleInterface *accessible = accessibleOf(list);
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(textOf(accessible), "HOT IRON");
    list->setCurrentIndex(2);
    EXPECT_EQ(textOf(accessible), "GREY");
    QAccessibleTextInterface &text = *accessible->textInterface();
    EXPECT_EQ(text.characterCount(), 4);
    EXPECT_EQ(text.text(1, 3), "RE");
    EXPECT_EQ(text.text(2, 99), "EY"); // a range past the end is held to the text
    EXPECT_EQ(text.text(-5, 1), "G");
    EXPECT_EQ(text.selectionCount(), 0);
    list->clear();
    EXPECT_EQ(textOf(accessible), "");
}

// A list that has neither a name nor a buddy label is named by the label that stands before
// it in its row, as Qt's own dialogs place them; a label that belongs to another control is
// not taken.
TEST_F(AccessibleControlsTest, AListWithoutANameIsNamedByTheLabelBesideIt)
{
    auto *grid = new QGridLayout(&window);
    auto *gridLabel = new QLabel(QStringLiteral("Look &in:"));
    auto *gridList = new QComboBox;
    auto *besideList = new QHBoxLayout;
    besideList->addWidget(gridList);
    besideList->addWidget(new QPushButton(QStringLiteral("Back")));
    grid->addWidget(gridLabel, 0, 0);
    grid->addLayout(besideList, 0, 1);

    auto *form = new QFormLayout;
    auto *formList = new QComboBox;
    form->addRow(new QLabel(QStringLiteral("Files of type:")), formList);
    grid->addLayout(form, 1, 0, 1, 2);

    auto *row = new QHBoxLayout;
    auto *rowList = new QComboBox;
    row->addWidget(new QLabel(QStringLiteral("Units")));
    row->addWidget(rowList);
    grid->addLayout(row, 2, 0, 1, 2);

    auto *othersLabel = new QLabel(QStringLiteral("Distance"));
    auto *distance = new QPushButton(QStringLiteral("10"));
    othersLabel->setBuddy(distance);
    auto *strayList = new QComboBox;
    grid->addWidget(othersLabel, 3, 0);
    grid->addWidget(strayList, 3, 1);
    grid->addWidget(distance, 4, 1);

    auto *unlabelled = new QComboBox;
    grid->addWidget(unlabelled, 5, 1);

    struct Case { QComboBox *list; const char *name; };
    for (const Case &c : {Case{gridList, "Look in:"}, Case{formList, "Files of type:"}, Case{rowList, "Units"},
                          Case{strayList, ""}, Case{unlabelled, ""}})
        EXPECT_EQ(accessibleOf(c.list)->text(QAccessible::Name), c.name) << c.name;

    gridList->setAccessibleName(QStringLiteral("Folder"));
    EXPECT_EQ(accessibleOf(gridList)->text(QAccessible::Name), "Folder"); // a name of its own comes first
}

// Qt's own file dialog gives its two lists neither a name nor a buddy: they are heard by
// the dialog's labels, in the program's language, with their choice as their text.
TEST_F(AccessibleControlsTest, TheListsOfQtsFileDialogAreHeardByTheirLabels)
{
    const auto backToEnglish = qScopeGuard([] { QtTranslations::Follow(0); });
    for (const int language : {0, 1}) {
        const bool translated = QtTranslations::Follow(language);
        if (language != 0 && !translated) {
            ADD_FAILURE() << "Qt's German texts are not installed";
            continue;
        }
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters({QStringLiteral("SIT Images (*.SIT)"), QStringLiteral("All Files (*)")});
        dialog.setDirectory(QDir::tempPath());
        struct Case { const char *list; const char *label; };
        for (const Case &c : {Case{"lookInCombo", "Look in:"}, Case{"fileTypeCombo", "Files of type:"}}) {
            auto *list = dialog.findChild<QComboBox *>(QLatin1String(c.list));
            ASSERT_NE(list, nullptr) << c.list;
            QAccessibleInterface *accessible = accessibleOf(list);
            EXPECT_EQ(accessible->text(QAccessible::Name), QFileDialog::tr(c.label)) << c.list << " " << language;
            EXPECT_FALSE(textOf(accessible).isEmpty()) << c.list;
            EXPECT_EQ(textOf(accessible), list->currentText()) << c.list;
        }
        EXPECT_EQ(textOf(accessibleOf(dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))),
                  "SIT Images (*.SIT)");
        const QStringList unnamed = TextFit::unnamedControls(dialog);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
    }
}

// A reader meets only what a window shows: a control that the window has hidden is left out
// of its children until it is shown again. Controls of a window not yet shown are there.
TEST_F(AccessibleControlsTest, AWindowShowsReadersOnlyTheControlsItShows)
{
    for (QWidget *shownWindow : {static_cast<QWidget *>(new QDialog), new QWidget}) {
        std::unique_ptr<QWidget> owner(shownWindow);
        new QPushButton(QStringLiteral("First"), shownWindow);
        auto *cell = new QPushButton(QStringLiteral("SSPanel33333333"), shownWindow);
        auto *last = new QPushButton(QStringLiteral("Last"), shownWindow);
        QAccessibleInterface *accessible = accessibleOf(shownWindow);
        const auto names = [accessible] {
            QStringList heard;
            for (int index = 0; index < accessible->childCount(); ++index)
                heard << accessible->child(index)->text(QAccessible::Name);
            return heard;
        };
        EXPECT_EQ(names(), (QStringList{"First", "SSPanel33333333", "Last"}));
        cell->hide();
        EXPECT_EQ(names(), (QStringList{"First", "Last"}));
        EXPECT_EQ(accessible->indexOfChild(accessibleOf(cell)), -1);
        EXPECT_EQ(accessible->indexOfChild(accessibleOf(last)), 1);
        cell->show();
        EXPECT_EQ(names(), (QStringList{"First", "SSPanel33333333", "Last"}));
        EXPECT_EQ(accessible->indexOfChild(accessibleOf(last)), 2);
    }
}
