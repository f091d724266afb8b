#pragma once

#include <QObject>

class QWidget;
class QWindow;

// Tells a window whether its activation is only the focus coming back from one of its own
// pop-ups (a list's drop-down, a menu). Some desktops hand the focus to such a pop-up and
// back; for the window that is no return from another window, as a drop-down never takes
// the activation from its form on the original platform.
class PopupFocusReturn : public QObject
{
public:
    explicit PopupFocusReturn(QWidget &window);

    // Whether the last window other than this one to hold the focus was one of its pop-ups.
    bool focusCameFromOwnPopup() const { return m_lastOtherWasOwnPopup; }

private:
    void noteFocusWindow(QWindow *focused);
    bool isOwnPopup(const QWindow *focused) const;

    QWidget &m_window;
    bool m_lastOtherWasOwnPopup = false;
};
