#pragma once

#include <QStringList>

class QAbstractButton;
class QWidget;

// Drives a shown window by its keys, as a user does, for the keyboard rules of WindowKeys.
namespace KeyboardRules {

// The object names of the controls that Tab reaches from `start`, in order, until the focus
// comes back to `start` (or stops moving, or 100 steps have passed).
QStringList TabCycle(QWidget &start);

// Whether Enter on the focused button raises its click.
bool EnterPresses(QAbstractButton &button);

// Whether Escape, pressed while `focused` has the focus, raises the click of `cancel`.
bool EscapePresses(QWidget &focused, QAbstractButton &cancel);

} // namespace KeyboardRules
