/*
 * Records, on every change of the application's focus window, whether the most recent window other
 * than the watched one to take the focus was a pop-up opened from it, directly or through a chain
 * of pop-ups. The object is a child of the watched window, so it goes with it.
 */
#include "platform/widgets/PopupFocusReturn.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

PopupFocusReturn::PopupFocusReturn(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &PopupFocusReturn::noteFocusWindow);
}

void PopupFocusReturn::noteFocusWindow(QWindow *focused)
{
    // When the watched window itself takes the focus the flag is left as it was, so it still tells
    // where the focus came from. A null focus clears it, because isOwnPopup answers false for
    // null.
    if (!focused || focused != m_window.windowHandle())
        m_lastOtherWasOwnPopup = isOwnPopup(focused);
}

bool PopupFocusReturn::isOwnPopup(const QWindow *focused) const
{
    if (!focused)
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto holder = std::find_if(windows.cbegin(), windows.cend(),
                                     [focused](const QWidget *window) { return window->windowHandle() == focused; });
    // A menu's submenu is a pop-up of the menu: follow the pop-ups up to the window they open from.
    const QWidget *opener = holder == windows.cend() ? nullptr : *holder;
    if (!opener || opener->windowType() != Qt::Popup)
        return false;
    while (opener && opener->windowType() == Qt::Popup)
        opener = opener->parentWidget() ? opener->parentWidget()->window() : nullptr;
    return opener == &m_window;
}
