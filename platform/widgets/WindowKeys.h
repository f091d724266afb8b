#pragma once

#include <QList>

class QAbstractButton;
class QWidget;

// The keyboard rules that every window keeps: Tab runs through the controls in the order
// of the window's tab-order table, Enter on a focused button presses it (the 3-D buttons do
// that themselves), and Escape presses the window's Cancel button where it has one.
namespace WindowKeys {

// Tab visits the controls in this order; Shift+Tab goes back.
void SetTabOrder(const QList<QWidget *> &order);

// Escape anywhere in the button's window presses the button, as a click does, while the
// button is shown and enabled.
void SetCancelButton(QAbstractButton *button);

} // namespace WindowKeys
