#include "platform/widgets/WindowAccessible.h"

#include <QWidget>

WindowAccessible::WindowAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

// Asked afresh each time: a widget may become a window, or modal, after it was first read.
QAccessible::Role WindowAccessible::role() const
{
    const QWidget *shown = widget();
    if (!shown->isWindow())
        return QAccessible::Client;
    switch (shown->windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return QAccessible::Dialog;
    case Qt::Window:
    case Qt::SplashScreen:
        return shown->windowModality() == Qt::NonModal ? QAccessible::Window : QAccessible::Dialog;
    default:
        return QAccessible::Client;
    }
}
