#include "platform/widgets/WindowAccessible.h"

#include <QFocusFrame>
#include <QMenu>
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

// Qt's own choice of children (no windows, menus, focus frames or its own helper widgets),
// less those the window has hidden. A control not yet shown because its window is not
// shown yet stays: it is hidden by nobody.
QWidgetList WindowAccessible::shownChildren() const
{
    QWidgetList shown;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || qobject_cast<QFocusFrame *>(child) || qobject_cast<QMenu *>(child))
            continue;
        if (child->objectName() == QLatin1String("qt_rubberband")
            || child->objectName() == QLatin1String("qt_spinbox_lineedit"))
            continue;
        if (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        shown.append(child);
    }
    return shown;
}

int WindowAccessible::childCount() const
{
    return int(shownChildren().size());
}

QAccessibleInterface *WindowAccessible::child(int index) const
{
    const QWidgetList shown = shownChildren();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child ? int(shownChildren().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
}
