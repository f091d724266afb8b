#include "platform/testing/ScreenReaderBridge.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include <gtest/gtest.h>

void awaitScreenReaderBridge()
{
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The bridge turns on once it has reached the bus, a few event-loop turns after start.
    const QDeadlineTimer deadline(10000);
    while (!QAccessible::isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!QAccessible::isActive())
        ADD_FAILURE() << "The accessibility bridge did not turn on within 10 seconds";
}
