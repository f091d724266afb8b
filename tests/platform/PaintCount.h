#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events of the widget it filters, for the tests that a change paints a
// control again only when what it shows changed.
struct PaintCount : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
