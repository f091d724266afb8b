#pragma once

class QLabel;
class QWidget;

// The label that stands before a control in its row: the label of its row in a form, the
// nearest label to its left in the row of a grid, or the label just before it in a row of
// controls, looking outwards from the innermost layout that holds it. A label that is
// another control's buddy, or that has been hidden, is not this control's. Qt's own dialogs
// place labels beside their lists without making them the lists' buddies.
namespace LabelBeside {

const QLabel *of(const QWidget &control);

} // namespace LabelBeside
