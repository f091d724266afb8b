/*
 * Finds the label standing before a control by walking its parent's layout tree. findPath records
 * the chain of layouts down to the control, and of tries each layout from the innermost out
 * through labelBefore, which applies the rule for a form, a grid or a box row. Every candidate
 * passes labelFor, which rejects empty text, explicitly hidden labels and buddies of other
 * controls.
 */
#include "platform/widgets/LabelBeside.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// Each layout from the outermost to the innermost that holds the control, with the index of
// the item in it that holds the control.
using LayoutPath = std::vector<std::pair<QLayout *, int>>;

// Depth-first: each item is pushed before it is tried and popped when neither it nor its nested
// layouts hold the control, so on true path runs from the outermost layout to the control's item.
bool findPath(QLayout *layout, const QWidget &control, LayoutPath &path)
{
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        path.emplace_back(layout, index);
        if (item->widget() == &control || (item->layout() && findPath(item->layout(), control, path)))
            return true;
        path.pop_back();
    }
    return false;
}

const QLabel *labelFor(QWidget *candidate, const QWidget &control)
{
    const auto *label = qobject_cast<const QLabel *>(candidate);
    if (!label || label->text().isEmpty())
        return nullptr;
    // A label hidden only because its window is not shown yet still counts; only one hidden by an
    // explicit hide is skipped.
    if (label->isHidden() && label->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return nullptr;
    if (label->buddy() && label->buddy() != &control)
        return nullptr;
    return label;
}

const QLabel *beforeInForm(QFormLayout &form, int index, const QWidget &control)
{
    QLayoutItem *item = form.itemAt(index);
    QWidget *label = item->widget() ? form.labelForField(item->widget()) : form.labelForField(item->layout());
    return labelFor(label, control);
}

const QLabel *beforeInGrid(QGridLayout &grid, int index, const QWidget &control)
{
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    const QLabel *nearest = nullptr;
    int nearestColumn = -1;
    for (int other = 0; other < grid.count(); ++other) {
        int otherRow = 0, otherColumn = 0;
        grid.getItemPosition(other, &otherRow, &otherColumn, &rowSpan, &columnSpan);
        // Keeps items in the control's row that end at or before its column and lie right of the
        // best label so far; with the control at column 3, labels at columns 0 and 2 yield the one
        // at 2.
        if (otherRow != row || otherColumn + columnSpan > column || otherColumn <= nearestColumn)
            continue;
        if (const QLabel *label = labelFor(grid.itemAt(other)->widget(), control)) {
            nearest = label;
            nearestColumn = otherColumn;
        }
    }
    return nearest;
}

const QLabel *beforeInRow(QBoxLayout &row, int index, const QWidget &control)
{
    // Only in a left-to-right row does the label sit at a lower index.
    if (row.direction() != QBoxLayout::LeftToRight)
        return nullptr;
    for (int before = index - 1; before >= 0; --before) {
        QLayoutItem *item = row.itemAt(before);
        // Spacers are stepped over; the first real item before the control decides, label or not.
        if (item->spacerItem())
            continue;
        return labelFor(item->widget(), control);
    }
    return nullptr;
}

const QLabel *labelBefore(QLayout &layout, int index, const QWidget &control)
{
    if (auto *form = qobject_cast<QFormLayout *>(&layout))
        return beforeInForm(*form, index, control);
    if (auto *grid = qobject_cast<QGridLayout *>(&layout))
        return beforeInGrid(*grid, index, control);
    if (auto *row = qobject_cast<QBoxLayout *>(&layout))
        return beforeInRow(*row, index, control);
    return nullptr;
}

} // namespace

namespace LabelBeside {

const QLabel *of(const QWidget &control)
{
    QWidget *parent = control.parentWidget();
    if (!parent || !parent->layout())
        return nullptr;
    LayoutPath path;
    if (!findPath(parent->layout(), control, path))
        return nullptr;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        if (const QLabel *label = labelBefore(*step->first, step->second, control))
            return label;
    }
    return nullptr;
}

} // namespace LabelBeside
