/*
 * Checks when ThreeDOption raises optionClicked: setting its value to true from code, a mouse
 * click, click() and a screen reader's toggle action each raise it once, while clearing the value
 * from code raises nothing. Two options share one parent widget, so selecting one clears the
 * other. The fixture builds both in group, one below the other, before each test.
 */
#include "platform/widgets/ThreeDOption.h"

#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class ThreeDOptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        celsius = new ThreeDOption(&group);
        fahrenheit = new ThreeDOption(&group);
        celsius->setCaption("Celsius");
        fahrenheit->setCaption("Fahrenheit");
        // Moving the second option down 30 pixels keeps the two apart, so a click at x 5 halfway
        // down celsius lands on it alone.
        fahrenheit->move(0, 30);
        group.resize(200, 60);
    }

    // Members are built in declaration order, so this runs before group, the first widget, is
    // made.
    QApplication &application = testApplication(); // before the first widget
    QWidget group;
    ThreeDOption *celsius = nullptr;
    ThreeDOption *fahrenheit = nullptr;
};

TEST_F(ThreeDOptionTest, SettingValueFromCodeRaisesTheClickHandlerAsAUsersClickDoes)
{
    QSignalSpy celsiusClicks(celsius, &ThreeDOption::optionClicked);
    QSignalSpy fahrenheitClicks(fahrenheit, &ThreeDOption::optionClicked);

    fahrenheit->setValue(true);
    EXPECT_EQ(fahrenheitClicks.count(), 1);
    EXPECT_TRUE(fahrenheit->value());

    QTest::mouseClick(celsius, Qt::LeftButton, {}, QPoint(5, celsius->height() / 2));
    EXPECT_EQ(celsiusClicks.count(), 1);
    EXPECT_TRUE(celsius->value());
    EXPECT_FALSE(fahrenheit->value()); // options of one parent exclude each other
    EXPECT_EQ(fahrenheitClicks.count(), 1);

    // Setting an option that is already selected raises its handler again; the handler
    // decides that nothing changes.
    celsius->setValue(true);
    EXPECT_EQ(celsiusClicks.count(), 2);
    // The signal's first argument is the option's value, true here.
    EXPECT_EQ(celsiusClicks.last().at(0).toBool(), true);
}

TEST_F(ThreeDOptionTest, ClearingValueFromCodeClearsItWithoutRaisingTheHandler)
{
    celsius->setValue(true);
    QSignalSpy celsiusClicks(celsius, &ThreeDOption::optionClicked);

    // Clearing leaves neither option selected while autoExclusive stays set, and the handler is
    // not raised.
    celsius->setValue(false);

    EXPECT_FALSE(celsius->value());
    EXPECT_FALSE(fahrenheit->value());
    EXPECT_EQ(celsiusClicks.count(), 0);
    EXPECT_TRUE(celsius->autoExclusive());
}

TEST_F(ThreeDOptionTest, AScreenReadersToggleSelectsTheOptionAndRaisesItsHandlerOnce)
{
    celsius->setValue(true);
    // The spies are made after the first setValue(true), so its signal is not counted.
    QSignalSpy fahrenheitClicks(fahrenheit, &ThreeDOption::optionClicked);
    QSignalSpy celsiusClicks(celsius, &ThreeDOption::optionClicked);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(fahrenheit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Fahrenheit");
    ASSERT_NE(accessible->actionInterface(), nullptr);

    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

    EXPECT_TRUE(fahrenheit->value());
    EXPECT_FALSE(celsius->value());
    EXPECT_EQ(fahrenheitClicks.count(), 1);
    // The option the toggle deselects does not raise its own handler.
    EXPECT_EQ(celsiusClicks.count(), 0);

    // A click raises it once too, the Toggle path adds nothing to it.
    QTest::mouseClick(celsius, Qt::LeftButton, {}, QPoint(5, celsius->height() / 2));
    EXPECT_EQ(celsiusClicks.count(), 1);
}

TEST_F(ThreeDOptionTest, AClickFromCodeRaisesTheHandlerOnce)
{
    celsius->setValue(true);
    QSignalSpy fahrenheitClicks(fahrenheit, &ThreeDOption::optionClicked);

    fahrenheit->click();

    EXPECT_TRUE(fahrenheit->value());
    EXPECT_EQ(fahrenheitClicks.count(), 1);
}
