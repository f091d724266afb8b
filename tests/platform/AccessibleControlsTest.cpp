#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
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
