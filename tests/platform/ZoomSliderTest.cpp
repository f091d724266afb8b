/*
 * Checks how ZoomSlider reports its value, using one shared test application and a fresh slider
 * with range 1 to 15 in each test. A value set from code raises Change once per real change and is
 * clamped to the maximum. While the handle is held down, moves raise only Scroll, and the release
 * then commits the last position. PageUp steps by LargeChange.
 */
#include "platform/widgets/ZoomSlider.h"

#include "platform/testing/TestApplication.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {


class ZoomSliderTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, before any test makes a slider widget.
    static void SetUpTestSuite() { testApplication(); }
};
} // namespace

TEST_F(ZoomSliderTest, SettingTheValueFromCodeRaisesChange)
{
    ZoomSlider slider;
    slider.setMin(1);
    slider.setMax(15);
    QSignalSpy change(&slider, &ZoomSlider::Change);
    slider.setValue(4);
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(slider.Value(), 4);
    slider.setValue(4); // unchanged value: no notification
    EXPECT_EQ(change.count(), 1);
    slider.setValue(40); // clamped to Max
    EXPECT_EQ(slider.Value(), 15);
}

TEST_F(ZoomSliderTest, DraggingRaisesScrollAndOneChangeAtTheEnd)
{
    ZoomSlider slider;
    slider.setMin(1);
    slider.setMax(15);
    slider.setValue(2);
    QSignalSpy change(&slider, &ZoomSlider::Change);
    QSignalSpy scroll(&slider, &ZoomSlider::Scroll);
    slider.setSliderDown(true);
    slider.setSliderPosition(5);
    slider.setSliderPosition(7);
    EXPECT_EQ(scroll.count(), 2);
    EXPECT_EQ(scroll.last().at(0).toInt(), 7);
    EXPECT_EQ(change.count(), 0);
    EXPECT_EQ(slider.Value(), 2);
    // On release the dragged position 7 becomes Value, and Change fires exactly once for the whole
    // drag.
    slider.setSliderDown(false);
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(slider.Value(), 7);
}

TEST_F(ZoomSliderTest, PageKeysStepByLargeChange)
{
    ZoomSlider slider;
    slider.setMin(1);
    slider.setMax(15);
    // With a LargeChange of 1, PageUp from 3 lands on 4.
    slider.setLargeChange(1);
    slider.setValue(3);
    QTest::keyClick(&slider, Qt::Key_PageUp);
    EXPECT_EQ(slider.Value(), 4);
}
