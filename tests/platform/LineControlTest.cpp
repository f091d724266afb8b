#include "platform/widgets/LineControl.h"

#include "PaintCount.h"

#include "platform/testing/TestApplication.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A legend sets its lines again with every frame shown: a line given the points it has is
// not painted again; one given other points is.
TEST(LineControl, PaintsAgainOnlyWhenItsPointsChange)
{
    testApplication();
    QWidget window;
    window.resize(100, 100);
    LineControl line(&window);
    line.SetPoints(150, 150, 150, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    PaintCount count;
    line.installEventFilter(&count);

    line.SetY1(150);
    line.SetPoints(150, 150, 150, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(count.paints, 0);

    line.SetY2(600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints > 0; }, 20000));
    EXPECT_EQ(line.geometry(), QRect(10, 10, 1, 31));
}

} // namespace
