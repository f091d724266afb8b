#pragma once

#include <QAccessibleWidget>

// A plain widget or dialog as screen readers see it. Qt gives a plain widget the role of a
// mere area even where it stands as a window of its own, so a program's main window or a
// question window would be announced as nothing; here such a widget is a frame, or a dialog
// where it is a dialog or tool window or blocks the others. A reader meets only the controls
// the window shows: one that it has hidden (an empty thumbnail cell, a button that has nothing
// to do yet) is left out of its children until it is shown again.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *widget);

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QWidgetList shownChildren() const;
};
