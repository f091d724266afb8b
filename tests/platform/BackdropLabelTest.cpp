#include "platform/widgets/BackdropLabel.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/ThreeDPanel.h"

#include "PaintCount.h"

#include "platform/testing/TestApplication.h"

#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A counter in a frame on a panel, as a window shows a frame counter: the label crosses the
// frame's edge below its caption.
class BackdropLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        window.resize(260, 120);
        panel.setGeometry(0, 0, 260, 120);
        frame.setCaption(QStringLiteral("Frame Controls"));
        frame.setGeometry(10, 20, 200, 70);
        label.setGeometry(50, 14, 130, 18);
        label.setText(QStringLiteral("1 of 3"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        frame.installEventFilter(&framePaints);
    }

    // What the screen shows of the label, and what painting everything there afresh gives.
    QImage shown() const
    {
        const QRect area(label.mapTo(&window, QPoint(0, 0)), label.size());
        return window.screen()->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QImage paintedAfresh()
    {
        return window.grab(QRect(label.mapTo(&window, QPoint(0, 0)), label.size()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Shows text, and answers how often the frame painted for it.
    int showAndLetPaint(const QString &text)
    {
        const int before = framePaints.paints;
        label.showText(text);
        // Twice: a label that found what lies beneath it changed asks to be painted again.
        for (int pass = 0; pass < 2; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return framePaints.paints - before;
    }

    PaintCount framePaints;

    QWidget window;
    ThreeDPanel panel{&window};
    ThreeDFrame frame{&panel};
    BackdropLabel label{&frame};
};

TEST_F(BackdropLabelTest, NewTextsShowAsAFreshPaintingShowsThemWithoutTheFramePaintingAgain)
{
    // The window's first painting gave the label the frame's pixels; every text paints over those.
    for (const char *text : {"2 of 3", "3 of 3", "12 of 300", "1 of 3", "", "2 of 3"}) {
        EXPECT_EQ(showAndLetPaint(QString::fromLatin1(text)), 0) << text;
        EXPECT_EQ(label.text(), QString::fromLatin1(text));
        ASSERT_EQ(shown(), paintedAfresh()) << text;
    }
}

// What changes beneath the label together with its text, or on its own, is shown with it.
TEST_F(BackdropLabelTest, ChangesBeneathTheLabelAreShownWithItsText)
{
    showAndLetPaint(QStringLiteral("2 of 3"));
    showAndLetPaint(QStringLiteral("3 of 3"));

    panel.setBackColor(0xC0FFC0);
    showAndLetPaint(QStringLiteral("1 of 3"));
    ASSERT_EQ(shown(), paintedAfresh());

    frame.setEnabled(false);
    showAndLetPaint(QStringLiteral("2 of 3"));
    ASSERT_EQ(shown(), paintedAfresh());

    frame.move(frame.pos() + QPoint(3, 2));
    showAndLetPaint(QStringLiteral("3 of 3"));
    ASSERT_EQ(shown(), paintedAfresh());

    panel.setBackColor(0xFFE0E0);
    QCoreApplication::processEvents();
    showAndLetPaint(QStringLiteral("1 of 3"));
    ASSERT_EQ(shown(), paintedAfresh());
}

// A label resized covers other pixels of the frame than those it kept: what it paints after,
// with the text it had or a new one given before or after it painted again, holds none of the
// old backdrop (none of the old text's pixels either, which a new backdrop read at once from
// the window would hold).
TEST_F(BackdropLabelTest, AfterItIsResizedItPaintsNoPartOfItsOldBackdrop)
{
    struct Case {
        const char *what;
        QRect geometry;
        bool newTextBeforeItPaints;
    };
    const Case cases[] = {
        {"grown wider", {50, 14, 150, 18}, false},
        {"grown taller over the frame's edge", {50, 6, 150, 30}, true},
        {"shrunk", {50, 14, 90, 14}, false},
        {"shrunk below the frame's edge", {50, 16, 90, 14}, true},
        {"moved and grown", {30, 10, 160, 22}, true},
        {"back as it was", {50, 14, 130, 18}, false},
    };
    int step = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A backdrop kept and painted over, as after frame steps.
        showAndLetPaint(QStringLiteral("%1 of 300").arg(++step));
        showAndLetPaint(QStringLiteral("%1 of 300").arg(++step));
        ASSERT_EQ(shown(), paintedAfresh());

        label.setGeometry(c.geometry);
        if (c.newTextBeforeItPaints)
            label.showText(QStringLiteral("%1 of 300").arg(++step));
        showAndLetPaint(label.text());
        ASSERT_EQ(shown(), paintedAfresh());
        // The backdrop it keeps from there on is the frame's own.
        for (int i = 0; i < 2; ++i) {
            showAndLetPaint(QStringLiteral("%1 of 300").arg(++step));
            ASSERT_EQ(shown(), paintedAfresh());
        }
    }
}

// A control beneath the label leaves it an ordinary label: the frame paints with every text.
TEST_F(BackdropLabelTest, AControlBeneathMakesItAnOrdinaryLabel)
{
    QWidget beneath(&frame);
    beneath.setGeometry(40, 10, 30, 30);
    beneath.show();
    beneath.lower();
    QCoreApplication::processEvents();
    for (const char *text : {"2 of 3", "3 of 3", "1 of 3"}) {
        EXPECT_EQ(showAndLetPaint(QString::fromLatin1(text)), 1) << text;
        ASSERT_EQ(shown(), paintedAfresh()) << text;
    }
}

} // namespace
