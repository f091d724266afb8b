/*
 * Tests a range slider whose two handles sit between limits beside a data range, driving it
 * through its setters, the mouse, the keys and its accessibility interface. Each test starts from
 * the fixture's state: limits -20 to 120, data range 10 to 80, handles at 20 and 60, committed, on
 * a 40 by 220 widget. Setters answer false on refused input and leave every value unchanged.
 * Programmatic calls raise no signals, while a drag raises Moving and then one Changed on release.
 * Mouse positions come from pixelOfValue, so the tests follow the slider's own mapping of values
 * to pixels.
 */
#include "platform/widgets/RangeSlider.h"

#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {


class RangeSliderTest : public ::testing::Test
{
protected:
    // The application object must exist before any widget; it is asked for once per suite, ahead
    // of the first fixture's slider.
    static void SetUpTestSuite() { testApplication(); }

    void SetUp() override
    {
        // The mouse tests find handles by pixel, and those pixels depend on this size.
        slider.resize(40, 220);
        // Limits go first, because the data range and the handles are then checked against them.
        ASSERT_TRUE(slider.SetLimits(-20.0, 120.0, true));
        ASSERT_TRUE(slider.SetDataRange(10.0, 80.0, true));
        ASSERT_TRUE(slider.SetValues(20.0, 60.0, true));
        slider.Commit();
    }

    // No parent, so the fixture owns the widget and it is never shown as a window.
    RangeSlider slider{nullptr};
};

// Non-finite inputs for the refused-call cases.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

TEST_F(RangeSliderTest, RefusedCallsAnswerFalseAndChangeNothing)
{
    struct Case { const char *what; double a; double b; };
    // Reversed, NaN and infinite ends are each refused, and the fixture's -20 and 120 must survive
    // every one of them.
    const Case limitCases[] = {{"reversed", 10, 0}, {"nan", notANumber, 1}, {"infinite", 0, inf}};
    for (const Case &c : limitCases) {
        EXPECT_FALSE(slider.SetLimits(c.a, c.b, true)) << c.what;
        EXPECT_EQ(slider.MinLimit(), -20.0) << c.what;
        EXPECT_EQ(slider.MaxLimit(), 120.0) << c.what;
    }
    // -21 is one below the lower limit and 120.5 half above the upper one, so edges count but
    // nothing past them does.
    const Case valueCases[] = {{"reversed", 50, 40}, {"below limit", -21, 40}, {"above limit", 0, 120.5}, {"nan", notANumber, 3}};
    for (const Case &c : valueCases) {
        EXPECT_FALSE(slider.SetValues(c.a, c.b, true)) << c.what;
        EXPECT_EQ(slider.LowValue(), 20.0) << c.what;
        EXPECT_EQ(slider.HighValue(), 60.0) << c.what;
    }
    // A reversed data range is refused just as reversed limits are, and DataMin keeps 10.
    EXPECT_FALSE(slider.SetDataRange(9, 8, true));
    EXPECT_EQ(slider.DataMin(), 10.0);
}

// A uniform image has a scale of one value; its ends must replace the previous image's.
TEST_F(RangeSliderTest, EqualLimitsAreAScaleOfOneValue)
{
    // Equal ends are accepted, unlike reversed ones.
    ASSERT_TRUE(slider.SetLimits(25.0, 25.0, true));
    EXPECT_EQ(slider.MinLimit(), 25.0);
    EXPECT_EQ(slider.MaxLimit(), 25.0);
    EXPECT_TRUE(slider.SetValues(25.0, 25.0, true));
    EXPECT_EQ(slider.LowValue(), 25.0);
    slider.resize(40, 200);
    // grab renders off-screen, so painting runs over a scale whose width in values is zero.
    slider.grab(); // paints without a division by zero
}

TEST_F(RangeSliderTest, EqualHandlesAndLimitEdgesAreTaken)
{
    EXPECT_TRUE(slider.SetValues(30.0, 30.0, true));
    EXPECT_EQ(slider.LowValue(), 30.0);
    EXPECT_EQ(slider.HighValue(), 30.0);
    // Handles exactly on both limits are accepted, so the limits are inclusive.
    EXPECT_TRUE(slider.SetValues(-20.0, 120.0, true));
}

TEST_F(RangeSliderTest, NarrowerLimitsPullHandlesAndDataRangeInside)
{
    // Limits 30 to 50 pull the low handle up from 20 to 30, the high one down from 60 to 50, and
    // the data range 10 to 80 to 30 to 50.
    ASSERT_TRUE(slider.SetLimits(30.0, 50.0, true));
    EXPECT_EQ(slider.LowValue(), 30.0);
    EXPECT_EQ(slider.HighValue(), 50.0);
    EXPECT_EQ(slider.DataMin(), 30.0);
    EXPECT_EQ(slider.DataMax(), 50.0);
}

TEST_F(RangeSliderTest, ProgrammaticCallsRaiseNoEvents)
{
    QSignalSpy changed(&slider, &RangeSlider::Changed);
    QSignalSpy moving(&slider, &RangeSlider::Moving);
    slider.SetLimits(0, 100, true);
    slider.SetDataRange(0, 50, true);
    slider.SetValues(10, 20, true);
    slider.Commit();
    slider.Redraw();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(moving.count(), 0);
}

TEST_F(RangeSliderTest, DraggingTheHighHandleRaisesMovingThenOneChanged)
{
    QSignalSpy changed(&slider, &RangeSlider::Changed);
    QSignalSpy moving(&slider, &RangeSlider::Moving);
    // The middle column, so each press lands within a handle horizontally.
    const int x = slider.width() / 2;
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, slider.pixelOfValue(60.0)));
    QTest::mouseMove(&slider, QPoint(x, slider.pixelOfValue(90.0)));
    QTest::mouseMove(&slider, QPoint(x, slider.pixelOfValue(100.0)));
    // While the button is held only Moving may fire.
    EXPECT_EQ(changed.count(), 0);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, slider.pixelOfValue(100.0)));
    EXPECT_GE(moving.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // Within one unit, since the release point is a whole pixel.
    EXPECT_NEAR(slider.HighValue(), 100.0, 1.0);
    EXPECT_EQ(slider.LowValue(), 20.0);
    // Snapped to tenths of a degree.
    EXPECT_NEAR(slider.HighValue() * 10.0, std::round(slider.HighValue() * 10.0), 1e-9);
}

TEST_F(RangeSliderTest, AHandleStopsAtTheOtherAndAtTheLimits)
{
    const int x = slider.width() / 2;
    // The low handle at 20 is dragged to the top of the widget; it stops at the high handle's 60
    // instead of passing it.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, slider.pixelOfValue(20.0)));
    QTest::mouseMove(&slider, QPoint(x, 0)); // far above the high handle
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, 0));
    EXPECT_EQ(slider.LowValue(), slider.HighValue());
    EXPECT_EQ(slider.HighValue(), 60.0);

    // Both handles now sit at 60; pressing two pixels above them is expected to take the high
    // handle, which a drag past the top stops at the limit 120.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, slider.pixelOfValue(60.0) - 2));
    QTest::mouseMove(&slider, QPoint(x, -50));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, -50));
    EXPECT_EQ(slider.HighValue(), 120.0);
}

TEST_F(RangeSliderTest, PressAwayFromTheHandlesDoesNothing)
{
    QSignalSpy changed(&slider, &RangeSlider::Changed);
    const int x = slider.width() / 2;
    // -15 lies 35 units below the low handle and 75 below the high one, too far to take either.
    const int farFromBoth = slider.pixelOfValue(-15.0);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, farFromBoth));
    QTest::mouseMove(&slider, QPoint(x, farFromBoth - 30));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, farFromBoth - 30));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(slider.LowValue(), 20.0);
    EXPECT_EQ(slider.HighValue(), 60.0);
}

TEST_F(RangeSliderTest, KeysStepTheHandlesAndRaiseChanged)
{
    QSignalSpy changed(&slider, &RangeSlider::Changed);
    // Up moves the high handle a tenth, from 60 to 60.1; Shift+PageDown then moves the low handle
    // from 20 to 6. Each key raises one Changed, two in all.
    QTest::keyClick(&slider, Qt::Key_Up);
    EXPECT_NEAR(slider.HighValue(), 60.1, 1e-9);
    QTest::keyClick(&slider, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_NEAR(slider.LowValue(), 6.0, 1e-9);
    EXPECT_EQ(changed.count(), 2);
}

// The slider is a group of two sliders: a value interface of its own would report one of the
// two values as the whole, so it says both as its description.
TEST_F(RangeSliderTest, AccessibilityReadsBothHandles)
{
    // A grouping with no value interface of its own; both Value and Description read the two
    // handles to one decimal.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&slider);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Grouping);
    EXPECT_EQ(face->valueInterface(), nullptr);
    EXPECT_EQ(face->text(QAccessible::Value), QString::fromUtf8("20.0 – 60.0"));
    EXPECT_EQ(face->text(QAccessible::Description), QString::fromUtf8("20.0 – 60.0"));
    // Each child is a slider with its own value interface, which is where screen readers set
    // values.
    for (int handle = 0; handle < face->childCount(); ++handle) {
        EXPECT_EQ(face->child(handle)->role(), QAccessible::Slider);
        EXPECT_NE(face->child(handle)->valueInterface(), nullptr);
    }
}

TEST_F(RangeSliderTest, ScreenReadersSetEachHandleAsAKeyStepDoes)
{
    slider.SetHandleNames(QStringLiteral("Minimum Range"), QStringLiteral("Maximum Range"));
    QSignalSpy changed(&slider, &RangeSlider::Changed);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&slider);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 2);
    struct Case { int child; const char *name; double set; double low; double high; const char *read; };
    // The cases run in order, each starting from the values the previous one left: setting the
    // high handle to 10 stops at the low 30, and setting the low one to -50 stops at the limit
    // -20.
    const Case cases[] = {
        {0, "Minimum Range", 30.0, 30.0, 60.0, "30.0"},
        {1, "Maximum Range", 90.0, 30.0, 90.0, "90.0"},
        {1, "Maximum Range", 10.0, 30.0, 30.0, "30.0"}, // not below the low handle
        {0, "Minimum Range", -50.0, -20.0, 30.0, "-20.0"}, // not below the scale
    };
    for (const Case &c : cases) {
        QAccessibleInterface *handle = face->child(c.child);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(face->indexOfChild(handle), c.child);
        EXPECT_EQ(handle->text(QAccessible::Name), c.name);
        ASSERT_NE(handle->valueInterface(), nullptr);
        handle->valueInterface()->setCurrentValue(c.set);
        EXPECT_NEAR(slider.LowValue(), c.low, 1e-9) << c.set;
        EXPECT_NEAR(slider.HighValue(), c.high, 1e-9) << c.set;
        EXPECT_EQ(handle->text(QAccessible::Value), c.read);
        // The child's current value is its own handle's: the low value for child 0, the high for
        // child 1.
        EXPECT_EQ(handle->valueInterface()->currentValue().toDouble(), c.child ? c.high : c.low);
    }
    // One Changed for each of the four sets, the clamped ones included.
    EXPECT_EQ(changed.count(), 4);
}
