/*
 * Checks that switching the temperature unit in the frame rewrites every shown temperature text in
 * the view, the slider and the status bar, while the stored range stays in degrees Celsius. Each
 * test starts from the fixture's gradient scene, which SetUp opens, so the shown range is 10 … 50
 * °C. A click, a typed update and a screen reader's Toggle action all go through the same
 * conversion.
 */
#include "ViewerFixture.h"

#include "platform/widgets/ThreeDOption.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>

class UnitSwitchTest : public ViewerFixture
{
protected:
    void SetUp() override { openAsStartFile(writeSit(QStringLiteral("wall.sit"))); }
};

TEST_F(UnitSwitchTest, FahrenheitRewritesTheShownTextsAndBack)
{
    frame->SSOption2->click();
    EXPECT_EQ(state.gTempUnit, "F");
    // 10 °C × 1.8 + 32 = 50.0 °F and 50 °C gives 122.0 °F; the slider limits 0 and 60 °C become
    // 32.0 and 140.0.
    EXPECT_EQ(state.gScaleBottomText.trimmed(), "50.0");
    EXPECT_EQ(state.gScaleTopText.trimmed(), "122.0");
    EXPECT_EQ(view->Text1->text(), "50.0");
    EXPECT_EQ(view->Text2->text(), "122.0");
    EXPECT_EQ(view->txtRangeVMin->text(), "32.0");
    EXPECT_EQ(view->txtRangeVMax->text(), "140.0");
    EXPECT_EQ(view->SSPanel23->caption(), "32.0");
    EXPECT_EQ(state.ranges.gSitViewLow, 10); // the stored range stays in °C
    EXPECT_EQ(view->RangeV->HandlesText(), "50.0 – 122.0"); // what screen readers read
    // Pixel (17, 25), 1-based, is (16, 24) from zero: 20 + 16/16 + 24/24 = 22 °C, and 22 × 1.8 +
    // 32 = 71.6 °F.
    pointAt(17, 25);
    EXPECT_EQ(frame->statusPanelText(3), "Temp: 71.6 °F");

    frame->SSOption2->click(); // already selected: nothing changes
    EXPECT_EQ(state.gScaleTopText.trimmed(), "122.0");

    frame->SSOption1->click();
    EXPECT_EQ(state.gTempUnit, "C");
    EXPECT_EQ(view->Text1->text(), "10.0");
    EXPECT_EQ(view->Text2->text(), "50.0");
    EXPECT_EQ(view->SSPanel23->caption(), "0.0");
}

TEST_F(UnitSwitchTest, UpdateInFahrenheitStoresDegreesCelsius)
{
    frame->SSOption2->click();
    view->Text1->setText("68");
    view->Text2->setText("104");
    // The texts typed in Fahrenheit are converted back, 68 °F to 20 °C and 104 °F to 40 °C, before
    // they are stored, and the box is rewritten with one decimal.
    view->Command1_Click();
    EXPECT_FLOAT_EQ(state.ranges.gSitViewLow, 20);
    EXPECT_FLOAT_EQ(state.ranges.gSitViewHigh, 40);
    EXPECT_EQ(view->Text2->text(), "104.0");
}

// A screen reader selects an option by its Toggle action; every text converts as on a click.
TEST_F(UnitSwitchTest, AScreenReadersToggleConvertsAsAClickDoes)
{
    const auto toggle = [](ThreeDOption *option) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(option);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(frame->SSOption2);
    EXPECT_EQ(state.gTempUnit, "F");
    EXPECT_EQ(view->Text1->text(), "50.0");
    EXPECT_EQ(view->Text2->text(), "122.0");
    EXPECT_EQ(view->txtRangeVMax->text(), "140.0");
    EXPECT_EQ(view->SSPanel23->caption(), "32.0");

    toggle(frame->SSOption1);
    EXPECT_EQ(state.gTempUnit, "C");
    EXPECT_EQ(view->Text2->text(), "50.0");
}
