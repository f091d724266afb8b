#pragma once

#include <QAccessibleWidget>

// A plain widget as screen readers see it. Qt gives a plain widget the role of a mere area
// even where it stands as a window of its own, so a program's main window or a question
// window would be announced as nothing; here such a widget is a frame, or a dialog where it
// is a dialog or tool window or blocks the others.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *widget);

    QAccessible::Role role() const override;
};
