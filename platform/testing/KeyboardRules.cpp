/*
 * Presses keys on shown widgets through QTest and reports what they did. TabCycle activates the
 * window if needed, then follows the focus from one Tab press to the next. EnterPresses and
 * EscapePresses share a helper that focuses a widget, presses one key and counts the clicked
 * signals of a button.
 */
#include "platform/testing/KeyboardRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace KeyboardRules {

namespace {

// True only for exactly one click: none means the key did nothing, and two mean it fired twice.
bool pressRaisesClick(QWidget &focused, QAbstractButton &button, Qt::Key key)
{
    focused.setFocus(Qt::OtherFocusReason);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::keyClick(&focused, key);
    return clicks.count() == 1;
}

} // namespace

QStringList TabCycle(QWidget &start)
{
    // Focus moves only inside the active window; the test displays have no
    // window manager to activate a freshly shown dialog.
    QWidget *window = start.window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return {};
    }
    start.setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int step = 0; step < 100; ++step) {
        QWidget *before = QApplication::focusWidget();
        if (!before)
            break;
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget *after = QApplication::focusWidget();
        // A lost focus, a focus that stays put or a return to start each ends the walk; the
        // 100-step bound ends a cycle that never returns.
        if (!after || after == before || after == &start)
            break;
        reached.append(after->objectName());
    }
    return reached;
}

bool EnterPresses(QAbstractButton &button)
{
    return pressRaisesClick(button, button, Qt::Key_Return);
}

bool EscapePresses(QWidget &focused, QAbstractButton &cancel)
{
    return pressRaisesClick(focused, cancel, Qt::Key_Escape);
}

} // namespace KeyboardRules
