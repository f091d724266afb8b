/*
 * Checks ThreeDButton as a user and a screen reader meet it: the fore colour read back and used
 * for the text, a click by mouse, by Enter or through the accessible press action, and the name
 * read from its caption or, for a picture button, from its tool tip.
 */
#include "platform/widgets/ThreeDButton.h"

#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

class ThreeDButtonTest : public ::testing::Test
{
protected:
    // testApplication() runs before each test body, so the QApplication that widgets need exists
    // before any button is built.
    void SetUp() override { testApplication(); }
};

TEST_F(ThreeDButtonTest, ForeColorReadsBackAsTheValueSetAndColoursTheText)
{
    ThreeDButton button;
    // The colour value keeps red in its lowest byte: 192 is 0x0000C0, so the text turns (192, 0,
    // 0), while 49152 is 0x00C000, which gives green 192.
    button.setForeColor(192);
    EXPECT_EQ(button.foreColor(), 192u);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(192, 0, 0));

    button.setForeColor(49152);
    EXPECT_EQ(button.foreColor(), 49152u);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(0, 192, 0));

    // A system colour keeps the desktop's text colour but still reads back as set.
    button.setForeColor(ThreeDButton::defaultColor);
    EXPECT_EQ(button.foreColor(), ThreeDButton::defaultColor);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QPalette().color(QPalette::ButtonText));
}

TEST_F(ThreeDButtonTest, AClickRaisesClickedAndAPictureButtonIsReadByItsToolTip)
{
    ThreeDButton button;
    button.setObjectName("btnTrend");
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    button.setPicture(picture);
    // With a picture and no caption, the tool tip is what the accessible name is expected to
    // carry.
    button.setToolTip("Black Hot");
    button.resize(40, 40);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    QTest::mouseClick(&button, Qt::LeftButton);

    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(button.picture().size(), QSize(16, 16));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString("Black Hot"));

    // The name follows a later tool tip at once, through the interface fetched before the change.
    button.setToolTip("White Hot");
    EXPECT_EQ(accessible->text(QAccessible::Name), QString("White Hot"));
}

TEST_F(ThreeDButtonTest, ACaptionedButtonIsReadByItsCaption)
{
    ThreeDButton button;
    // The ampersand marks a mnemonic and is not read, and the caption is read in place of the tool
    // tip.
    button.setCaption("&Convert");
    button.setToolTip("Writes the frames");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString("Convert"));
}

TEST_F(ThreeDButtonTest, EnterOnTheFocusedButtonAndThePressActionClickItAsTheMouseDoes)
{
    QWidget window; // a plain window: no dialog makes Enter press a button
    auto *button = new ThreeDButton(&window);
    button->setCaption("F5 - Calculate");
    button->setAutoDefault(false);
    window.show();
    // Waiting for the window to be exposed lets focus and key events reach the button.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicked.count(), 2);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press action may click later through the event loop, so the spy waits up to 20 seconds
    // unless the third click is already counted.
    EXPECT_TRUE(clicked.count() == 3 || clicked.wait(20000));
    EXPECT_EQ(clicked.count(), 3);

    // Disabled, the button ignores Return and the count stays at three.
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 3);
}
