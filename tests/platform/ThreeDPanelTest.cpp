#include "platform/widgets/ThreeDPanel.h"

#include "platform/testing/HeldClock.h"
#include "platform/testing/TestApplication.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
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

namespace {

// A screen scaled by a ratio: at 1.25 and 1.5 a logical pixel covers parts of two rows of
// the device.
struct Scale
{
    const char *name;
    qreal ratio;
};

const Scale scales[] = {{"Scale1", 1}, {"Scale1_25", 1.25}, {"Scale1_5", 1.5}};

// What the panel shows on a screen of that scale when only part of it is painted (all of it
// without a part); what lies outside the part stays magenta.
QImage shownOn(ThreeDPanel &panel, qreal ratio, const QRect &part = {})
{
    QImage image(panel.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    if (part.isNull())
        panel.render(&image);
    else
        panel.render(&image, part.topLeft(), QRegion(part)); // the part at its own place
    return image;
}

class ThreeDPanelScaleTest : public ThreeDPanelTest, public testing::WithParamInterface<Scale>
{
};

} // namespace

// A part of the panel painted alone (a control on it repainted) shows what the whole panel
// painted shows there, bevels included, wherever the part lies: on a bevel, across one, at a
// corner, beside one or inside them all, on a screen of every scale.
TEST_P(ThreeDPanelScaleTest, APartPaintedAloneShowsWhatTheWholePanelShowsThere)
{
    const qreal ratio = GetParam().ratio;
    ThreeDPanel panel;
    panel.setBevelOuter(ThreeDPanel::Bevel::Raised);
    panel.setBevelInner(ThreeDPanel::Bevel::Inset);
    panel.setBevelWidth(3);
    panel.setCaption(QStringLiteral("Caption"));
    panel.resize(120, 60);
    const QImage whole = shownOn(panel, ratio);
    // The outer bevel covers rows and columns 0 to 2 from each edge, the inner one 4 to 6.
    const QRect parts[] = {{0, 0, 120, 2},   {0, 0, 2, 60},    {118, 0, 2, 60}, {0, 58, 120, 2}, {4, 4, 3, 3},
                           {110, 50, 10, 10}, {30, 20, 25, 22}, {5, 30, 1, 1},   {60, 1, 1, 58},  {0, 3, 120, 1},
                           {10, 7, 100, 2},  {3, 10, 1, 40},   {7, 10, 2, 40},  {10, 52, 100, 1}, {10, 56, 100, 1},
                           {112, 10, 1, 40}, {116, 10, 1, 40}, {20, 8, 80, 44}};
    for (const QRect &part : parts) {
        const QImage painted = shownOn(panel, ratio, part);
        // The device pixels that lie wholly within the part are painted; those it covers in
        // part may be.
        const QRect within(QPoint(int(std::ceil(part.left() * ratio)), int(std::ceil(part.top() * ratio))),
                           QPoint(int(std::floor((part.right() + 1) * ratio)) - 1,
                                  int(std::floor((part.bottom() + 1) * ratio)) - 1));
        int differing = 0;
        QPoint first;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const bool left = QColor(painted.pixel(x, y)) == QColor(Qt::magenta);
                if ((left && within.contains(x, y)) || (!left && painted.pixel(x, y) != whole.pixel(x, y))) {
                    if (differing++ == 0)
                        first = QPoint(x, y);
                }
            }
        EXPECT_EQ(differing, 0) << "the part at " << part.x() << "," << part.y() << " (" << part.width() << " x "
                                << part.height() << "): first at device pixel " << first.x() << "," << first.y();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScale, ThreeDPanelScaleTest, testing::ValuesIn(scales),
                         [](const testing::TestParamInfo<Scale> &info) { return std::string(info.param.name); });

// A bar moved row by row from inside one handler paints itself at most once a screen frame,
// not once per percent, and again as soon as a frame has passed; the last state is painted
// when events are let through. The test holds the clock, so that each row takes as long as
// the test says.
TEST_F(ThreeDPanelTest, AShownBarMovedInOneHandlerPaintsAtTheScreensRate)
{
    using std::chrono::milliseconds;
    constexpr qint64 frame = 16'000'000; // nanoseconds
    HeldClock clock;
    struct PaintCounter : QObject
    {
        explicit PaintCounter(const HeldClock &clock) : clock(clock) {}
        const HeldClock &clock;
        std::vector<int> painted;
        std::vector<qint64> paintedAt;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                painted.push_back(static_cast<ThreeDPanel *>(watched)->floodPercent());
                paintedAt.push_back(clock.now());
            }
            return false;
        }
    } counter(clock);
    ThreeDPanel panel;
    panel.setFloodType(ThreeDPanel::FloodType::LeftToRight);
    panel.resize(200, 20);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.installEventFilter(&counter);

    // Rows that take no time: the first shows at once, the rest only with the events.
    for (int percent = 1; percent <= 50; ++percent)
        panel.setFloodPercent(percent);
    EXPECT_EQ(counter.painted, std::vector<int>{1});
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.painted.back(), 50);

    // Rows of 5 ms each: a paint at the first row a frame after the last paint.
    counter.painted.clear();
    counter.paintedAt.clear();
    const qint64 begun = clock.now();
    for (int percent = 51; percent <= 100; ++percent) {
        clock.advance(milliseconds(5));
        panel.setFloodPercent(percent);
    }
    ASSERT_GE(counter.paintedAt.size(), 2u);
    EXPECT_GE(counter.paintedAt.front() - begun, frame);
    EXPECT_LT(counter.paintedAt.front() - begun, frame + 5'000'000);
    for (std::size_t i = 1; i < counter.paintedAt.size(); ++i) {
        const qint64 gap = counter.paintedAt[i] - counter.paintedAt[i - 1];
        EXPECT_GE(gap, frame) << "paint " << i;
        EXPECT_LT(gap, frame + 5'000'000) << "paint " << i;
    }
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
