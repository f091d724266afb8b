#include "platform/widgets/ThreeDPanel.h"

#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

class ThreeDPanelTest : public ::testing::Test
{
protected:
    void SetUp() override { testApplication(); }
};

TEST_F(ThreeDPanelTest, FloodPercentIsRoundedHalfToEvenAndHeldWithinTheBar)
{
    const struct
    {
        double given;
        int held;
    } cases[] = {
        {0.0, 0}, {12.5, 12}, {13.5, 14}, {99.6, 100}, {100.0, 100},
        {250.0, 100}, {-3.0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 100},
    };
    ThreeDPanel panel;
    for (const auto &c : cases) {
        panel.setFloodPercent(50); // a known other value first
        panel.setFloodPercent(c.given);
        EXPECT_EQ(panel.floodPercent(), c.held) << "given " << c.given;
    }
}

TEST_F(ThreeDPanelTest, DrawsTheFloodBarInItsColourUpToThePercentage)
{
    ThreeDPanel panel;
    panel.setBevelOuter(ThreeDPanel::Bevel::None);
    panel.setBackColor(0xFFFFFF);
    panel.setFloodType(ThreeDPanel::FloodType::LeftToRight);
    panel.setFloodColor(65535); // yellow: red and green, red in the lowest byte
    panel.resize(100, 20);
    panel.setFloodPercent(40);

    const QImage shown = panel.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(10, 10)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(shown.pixel(38, 10)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(shown.pixel(42, 10)), QColor(255, 255, 255));
    EXPECT_EQ(panel.floodColor(), 65535u);
}

// A part of the panel painted alone (a control on it repainted) shows what the whole panel
// painted shows there, bevels included, wherever the part lies: on a bevel, across one, at a
// corner or inside them all.
TEST_F(ThreeDPanelTest, APartPaintedAloneShowsWhatTheWholePanelShowsThere)
{
    ThreeDPanel panel;
    panel.setBevelOuter(ThreeDPanel::Bevel::Raised);
    panel.setBevelInner(ThreeDPanel::Bevel::Inset);
    panel.setBevelWidth(3);
    panel.setCaption(QStringLiteral("Caption"));
    panel.resize(120, 60);
    const QImage whole = panel.grab().toImage();
    const QRect parts[] = {{0, 0, 120, 2},  {0, 0, 2, 60},    {118, 0, 2, 60}, {0, 58, 120, 2}, {4, 4, 3, 3},
                           {110, 50, 10, 10}, {30, 20, 25, 22}, {5, 30, 1, 1},   {60, 1, 1, 58}};
    for (const QRect &part : parts) {
        QImage painted(whole.size(), whole.format());
        painted.fill(Qt::magenta);
        panel.render(&painted, part.topLeft(), QRegion(part)); // the part at its own place
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                ASSERT_EQ(painted.pixel(x, y), whole.pixel(x, y)) << "at " << x << "," << y << " of the part at "
                                                                   << part.x() << "," << part.y();
    }
}

// A bar moved row by row from inside one handler paints itself at most once a screen frame,
// not once per percent; the last state is painted when events are let through.
TEST_F(ThreeDPanelTest, AShownBarMovedInOneHandlerPaintsAtTheScreensRate)
{
    struct PaintCounter : QObject
    {
        std::vector<int> painted;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted.push_back(static_cast<ThreeDPanel *>(watched)->floodPercent());
            return false;
        }
    } counter;
    ThreeDPanel panel;
    panel.setFloodType(ThreeDPanel::FloodType::LeftToRight);
    panel.resize(200, 20);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    for (int percent = 1; percent <= 100; ++percent)
        panel.setFloodPercent(percent);
    const qint64 elapsed = timer.elapsed();
    ASSERT_FALSE(counter.painted.empty()); // the first step shows at once
    EXPECT_EQ(counter.painted.front(), 1);
    EXPECT_LE(qint64(counter.painted.size()), 1 + elapsed / 16);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.painted.back(), 100);
}

// A panel that paints once a screen frame (a run's status) may leave changes that come faster
// unpainted, never the last: its caption and bar are painted as last set, in the order set.
TEST_F(ThreeDPanelTest, APanelPaintingOnceAFrameAlwaysPaintsTheLastChange)
{
    struct PaintRecorder : QObject
    {
        std::vector<std::pair<int, int>> painted; // caption as a number, percent
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                const auto *panel = static_cast<ThreeDPanel *>(watched);
                painted.emplace_back(panel->caption().toInt(), panel->floodPercent());
            }
            return false;
        }
    } recorder;
    ThreeDPanel panel;
    panel.setFloodType(ThreeDPanel::FloodType::LeftToRight);
    panel.setPaintsOncePerFrame(true);
    panel.resize(200, 20);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.installEventFilter(&recorder);
    for (int step = 1; step <= 50; ++step) {
        panel.setCaption(QString::number(step));
        QCoreApplication::processEvents();
        panel.setFloodPercent(2 * step);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.empty() && recorder.painted.back() == std::pair(50, 100); }, 20000));
    EXPECT_TRUE(std::is_sorted(recorder.painted.begin(), recorder.painted.end()));
}

TEST_F(ThreeDPanelTest, ScreenReadersReadTheCaptionAsALabelsText)
{
    ThreeDPanel panel;
    panel.setObjectName("SSPanel26");
    panel.setCaption("Zoom: 2");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString("Zoom: 2"));

    panel.setCaption("Zoom: 3");
    EXPECT_EQ(accessible->text(QAccessible::Name), QString("Zoom: 3"));
}

TEST_F(ThreeDPanelTest, AFloodPanelReadsAsAProgressBarWithItsPercentage)
{
    ThreeDPanel panel;
    panel.setFloodType(ThreeDPanel::FloodType::LeftToRight);
    panel.setFloodPercent(75);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
    ASSERT_NE(accessible->valueInterface(), nullptr);
    EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), 75);
}

namespace {

// What a screen reader is told of the panel while a test runs.
struct HeardEvent
{
    QAccessible::Event type;
    QVariant value;
};
std::vector<HeardEvent> heardEvents;
QAccessible::UpdateHandler bridgeHandler = nullptr;

void hearEvent(QAccessibleEvent *event)
{
    HeardEvent heard{event->type(), {}};
    if (event->type() == QAccessible::ValueChanged)
        heard.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    heardEvents.push_back(heard);
    if (bridgeHandler)
        bridgeHandler(event);
}

} // namespace

TEST_F(ThreeDPanelTest, AScreenReaderHearsTheNewCaptionAndTheNewPercentage)
{
    if (!QAccessible::isActive())
        GTEST_SKIP() << "needs the accessibility bus that scripts/run-tests starts";
    ThreeDPanel panel;
    panel.setFloodType(ThreeDPanel::FloodType::LeftToRight);
    heardEvents.clear();
    bridgeHandler = QAccessible::installUpdateHandler(hearEvent);
    panel.setCaption(QStringLiteral("Loading"));
    panel.setFloodPercent(40);
    QAccessible::installUpdateHandler(bridgeHandler);
    ASSERT_EQ(heardEvents.size(), 2u);
    EXPECT_EQ(heardEvents[0].type, QAccessible::NameChanged);
    EXPECT_EQ(heardEvents[1].type, QAccessible::ValueChanged);
    EXPECT_EQ(heardEvents[1].value.toInt(), 40);
}

TEST_F(ThreeDPanelTest, MouseDownGivesTheButtonCodeAndThePositionInTwips)
{
    ThreeDPanel panel;
    panel.resize(100, 100);
    QSignalSpy down(&panel, &ThreeDPanel::mouseDown);
    QSignalSpy doubleClick(&panel, &ThreeDPanel::doubleClicked);

    QTest::mousePress(&panel, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 4));
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(10, 4));

    ASSERT_GE(down.count(), 1);
    EXPECT_EQ(down.at(0), (QList<QVariant>{2, 1, 150, 60}));
    EXPECT_EQ(doubleClick.count(), 1);
}

TEST_F(ThreeDPanelTest, APanelThatTakesClicksIsPressedAndOpensItsMenuThroughAssistiveTechnologies)
{
    ThreeDPanel panel;
    panel.setCaption("IMG001.SIT");
    QSignalSpy down(&panel, &ThreeDPanel::mouseDown);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().isEmpty());

    panel.setTakesClicks(true);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString("IMG001.SIT"));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(1).at(0).toInt(), 2);

    panel.setEnabled(false);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(down.count(), 2);
}
