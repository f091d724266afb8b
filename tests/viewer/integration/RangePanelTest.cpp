/*
 * Tests the temperature-range panel of a view opened on the gradient scene: the low and high boxes
 * with Update and Reset, the slider's handles and limits, the Auto Gain toggle, the auto-update
 * check box and the limit boxes. Each test acts on the widgets and reads the outcome three ways
 * through the fixture's helpers: the stored shown range in the viewer state, the slider's handle
 * values, and the text at the scale's two ends. Auto Gain moves the handles to the data range and
 * leaves the stored range alone; with it off (red), an Update or a finished drag stores the new
 * range.
 */
#include "ViewerFixture.h"

#include "imaging/display/DisplayView.h"
#include "platform/widgets/RangeSlider.h"
#include "platform/widgets/ThreeDButton.h"
#include "tests/main/CaseName.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QSignalSpy>
#include <QLineEdit>

// The gradient scene opens with the slider's scale 0 … 60 °C (10 … 50 widened by a
// quarter of its width on each side), its data range about 20 … 49.9 °C and the stored shown range 10 … 50 °C.
class RangePanelTest : public ViewerFixture
{
protected:
    // Each test gets a freshly written wall.sit opened as the start file, so every test begins
    // from the scene described above.
    void SetUp() override { openAsStartFile(writeSit(QStringLiteral("wall.sit"))); }

    // Sets the text with no key events: nothing updates until the test calls a command or presses
    // Return in the box.
    void type(QLineEdit *box, const QString &text) { box->setText(text); }

    // The stored range is held as floats, so tests compare it with float pairs such as
    // make_pair(10.0f, 50.0f), while the handles are doubles.
    std::pair<float, float> stored() const { return {state.ranges.gSitViewLow, state.ranges.gSitViewHigh}; }
    std::pair<double, double> handles() const { return {view->RangeV->LowValue(), view->RangeV->HighValue()}; }
    // Joins the trimmed scale ends, e.g. "10.0" and "50.0" give "10.0 … 50.0".
    QString shown() const { return state.gScaleBottomText.trimmed() + " … " + state.gScaleTopText.trimmed(); }
    // Palette index of the top-left pixel; a change in it shows that the picture was remapped.
    int firstIndex() const { return state.image.gRows[0][0]; }
};

TEST_F(RangePanelTest, OpensWithTheWidenedScaleAndTheStoredRange)
{
    EXPECT_EQ(view->RangeV->MinLimit(), 0);
    EXPECT_EQ(view->RangeV->MaxLimit(), 60);
    EXPECT_EQ(view->txtRangeVMax->text(), "60.0");
    EXPECT_EQ(view->txtRangeVMin->text(), "0.0");
    EXPECT_TRUE(view->chkProof->isChecked());
    EXPECT_EQ(shown(), "10.0 … 50.0");
}

// One case: the two box texts, the unit set in the state, and the stored pair and scale text
// expected after Update.
struct TypedRange
{
    const char *low;
    const char *high;
    const char *unit;
    std::pair<float, float> expectedStored;
    const char *expectedShown;
};

class UpdateTest : public RangePanelTest, public testing::WithParamInterface<TypedRange>
{
};

TEST_P(UpdateTest, StoresTheTypedRangeAndMapsIt)
{
    const TypedRange c = GetParam();
    // The unit is set before Update so that the boxes are read in that unit.
    state.gTempUnit = QLatin1String(c.unit);
    type(view->Text1, QString::fromUtf8(c.low));
    type(view->Text2, QString::fromUtf8(c.high));
    view->Command1_Click();
    EXPECT_EQ(stored(), c.expectedStored);
    EXPECT_EQ(shown(), QString::fromUtf8(c.expectedShown));
    EXPECT_TRUE(view->SSPanel18->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, UpdateTest,
    testing::Values(TypedRange{"25", "35", "C", {25, 35}, "25.0 … 35.0"},
                    TypedRange{"25°C", "35 °C", "C", {25, 35}, "25.0 … 35.0"},
                    // Empty boxes offer 0 … 0; the mapping opens it to 0 … 0.1.
                    TypedRange{"", "", "C", {0, 0}, "0.0 … 0.1"},
                    TypedRange{"warm", "30", "C", {0, 30}, "0.0 … 30.0"},
                    // In Fahrenheit the boxes are converted: empty boxes are −17.8 °C, below
                    // the slider's scale, so the handles' range is shown.
                    TypedRange{"", "", "F", {10, 50}, "50.0 … 122.0"},
                    TypedRange{"68", "86", "F", {20, 30}, "68.0 … 86.0"},
                    // A range the slider refuses (beyond its scale) maps the handles.
                    TypedRange{"5", "500", "C", {10, 50}, "10.0 … 50.0"}),
                         [](const testing::TestParamInfo<TypedRange> &info) {
                             return CaseName::join(info.param.low, "to", info.param.high, info.param.unit);
                         });

TEST_F(RangePanelTest, AutoGainShowsTheDataRangeAndKeepsTheStoredOne)
{
    // Turning Auto Gain on (green) moves the handles to the data range, so the coldest pixel maps
    // to index 0, while the stored 10 … 50 stays.
    view->SSCommand4->click();
    EXPECT_EQ(view->SSCommand4->foreColor(), DisplayView::RangeModeGreen);
    EXPECT_EQ(handles().first, state.ranges.gSitDataMin);
    EXPECT_EQ(handles().second, state.ranges.gSitDataMax);
    EXPECT_EQ(firstIndex(), 0); // the coldest pixel at the low end
    EXPECT_EQ(stored(), std::make_pair(10.0f, 50.0f));

    // In Auto Gain an Update changes only the shown scale; the stored range is still 10 … 50.
    type(view->Text1, "22");
    type(view->Text2, "28");
    view->Command1_Click();
    EXPECT_EQ(shown(), "22.0 … 28.0");
    EXPECT_EQ(stored(), std::make_pair(10.0f, 50.0f));
    view->Command2_Click(); // Reset in Auto Gain: the data range again
    EXPECT_EQ(state.gScaleBottomText.trimmed(), QString::number(state.ranges.gSitDataMin, 'f', 1));

    // Turning Auto Gain off (red) puts the handles back on the stored range.
    view->SSCommand4->click();
    EXPECT_EQ(view->SSCommand4->foreColor(), DisplayView::RangeModeRed);
    EXPECT_EQ(handles(), std::make_pair(10.0, 50.0));
    EXPECT_EQ(shown(), "10.0 … 50.0");
}

TEST_F(RangePanelTest, ResetDiscardsTypedTextAndRedrawsTheStoredRange)
{
    type(view->Text1, "0");
    view->Command2_Click();
    EXPECT_EQ(view->Text1->text(), "10.0");
    EXPECT_EQ(shown(), "10.0 … 50.0");
}

TEST_F(RangePanelTest, EqualHandlesOpenUpByATenth)
{
    // SetValues then Changed stands for the end of a drag; equal handles at 30 are opened upward
    // to 30.1 and that range is stored.
    view->RangeV->SetValues(30, 30, true);
    emit view->RangeV->Changed();
    EXPECT_EQ(handles().first, 30);
    // 30.1 has no exact float, hence the near-equal check.
    EXPECT_FLOAT_EQ(float(handles().second), 30.1f);
    EXPECT_EQ(stored().second, 30.1f);

    // At the scale's top, 60, the high handle cannot rise, so the low one drops to 59.9 instead.
    view->RangeV->SetValues(60, 60, true);
    emit view->RangeV->Changed();
    EXPECT_FLOAT_EQ(float(handles().first), 59.9f);
    EXPECT_EQ(handles().second, 60);
    EXPECT_EQ(shown(), "59.9 … 60.0");
}

TEST_F(RangePanelTest, DraggingWithoutAutoUpdateMovesOnlyTheLegend)
{
    const int before = firstIndex();
    // With auto-update off, Moving fills the boxes and the legend label but leaves the pixels
    // mapped as before.
    view->chkProof->setChecked(false);
    view->RangeV->SetValues(15, 40, false);
    emit view->RangeV->Moving();
    EXPECT_EQ(view->Text1->text(), "15.0");
    EXPECT_EQ(view->Text2->text(), "40.0");
    EXPECT_EQ(view->Label1[2]->text(), "40.0");
    EXPECT_EQ(firstIndex(), before);

    view->chkProof->setChecked(true);
    // With auto-update on, the same Moving remaps the picture at once.
    emit view->RangeV->Moving();
    EXPECT_NE(firstIndex(), before);
    EXPECT_EQ(stored(), std::make_pair(10.0f, 50.0f)); // stored only when the drag ends
    emit view->RangeV->Changed();
    EXPECT_EQ(stored(), std::make_pair(15.0f, 40.0f));
}

TEST_F(RangePanelTest, LimitBoxesSetTheScaleAndInAutoGainTheHandles)
{
    type(view->txtRangeVMax, "80");
    type(view->txtRangeVMin, "0");
    // Return in a limit box applies both limit boxes: the scale becomes 0 … 80 and the text is
    // rewritten with one decimal.
    QTest::keyClick(view->txtRangeVMax, Qt::Key_Return);
    EXPECT_EQ(view->RangeV->MaxLimit(), 80);
    EXPECT_EQ(view->RangeV->MinLimit(), 0);
    EXPECT_EQ(view->txtRangeVMax->text(), "80.0");
    EXPECT_EQ(handles(), std::make_pair(10.0, 50.0)); // red: the handles stay
    EXPECT_EQ(stored(), std::make_pair(10.0f, 50.0f));

    // Limits the slider refuses are replaced by the present ones.
    type(view->txtRangeVMin, "90");
    // A minimum of 90 above the maximum of 80 is refused, and both boxes show the present limits
    // again.
    QTest::keyClick(view->txtRangeVMin, Qt::Key_Return);
    EXPECT_EQ(view->txtRangeVMin->text(), "0.0");
    EXPECT_EQ(view->txtRangeVMax->text(), "80.0");

    view->SSCommand4->click();
    // In Auto Gain the handles are moved without an event; Return in a limit box sets them back to
    // the data range.
    view->RangeV->SetValues(30, 31, false);
    QTest::keyClick(view->txtRangeVMin, Qt::Key_Return);
    EXPECT_EQ(handles().first, state.ranges.gSitDataMin);
    EXPECT_EQ(handles().second, state.ranges.gSitDataMax);
}

TEST_F(RangePanelTest, EnterInABoxUpdatesAndKeepsTheBoxSelected)
{
    type(view->Text2, "45");
    QTest::keyClick(view->Text2, Qt::Key_Return);
    EXPECT_EQ(stored(), std::make_pair(10.0f, 45.0f));
    EXPECT_EQ(state.gActiveField, 5);
    EXPECT_EQ(view->Text2->selectedText(), "45.0");
}

// A screen reader presses a 3-D button by its Press action: Auto Gain and Reset act as on a
// click, and the picture-only Auto Gain button is found by its name.
TEST_F(RangePanelTest, AScreenReadersPressActsAsAClick)
{
    // Presses through the accessibility Press action; the clicked signal may come later, so the
    // spy waits up to 20 s unless it has already counted one.
    const auto press = [](ThreeDButton *button) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(clicked.count() == 1 || clicked.wait(20000));
    };
    QAccessibleInterface *autoGain = QAccessible::queryAccessibleInterface(view->SSCommand4);
    ASSERT_NE(autoGain, nullptr);
    // The picture-only button is found by its accessible name, and its description reports the
    // toggle as OFF or ON.
    EXPECT_EQ(autoGain->text(QAccessible::Name), "Auto Gain");
    EXPECT_EQ(autoGain->text(QAccessible::Description), "OFF");

    press(view->SSCommand4);
    EXPECT_EQ(view->SSCommand4->foreColor(), DisplayView::RangeModeGreen);
    EXPECT_EQ(handles().first, state.ranges.gSitDataMin);
    EXPECT_EQ(autoGain->text(QAccessible::Description), "ON");
    press(view->SSCommand4);
    EXPECT_EQ(view->SSCommand4->foreColor(), DisplayView::RangeModeRed);

    // Reset pressed this way discards the typed 0 just as a click does.
    type(view->Text1, "0");
    press(view->Command2);
    EXPECT_EQ(view->Text1->text(), "10.0");
    EXPECT_EQ(shown(), "10.0 … 50.0");
}
