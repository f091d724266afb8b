/*
 * Exposes the report sheet's QTableView to accessibility as a table whose children lie in a grid
 * one row and one column larger than the model. Index 0 is the corner, the rest of the first grid
 * row are the column headings, and the first place of each later row is that row's heading.
 * Children are ReportSheetCellAccessible objects, registered with QAccessible on first request and
 * kept by index in m_children. child() reuses a kept one only if it still has the expected row and
 * column, and modelChange drops them all when the sheet's shape changes. Row and column selection
 * is reported empty and refused.
 */
#include "platform/widgets/ReportSheetAccessible.h"

#include "platform/widgets/ReportSheetCellAccessible.h"

#include <QItemSelectionModel>
#include <QTableView>

ReportSheetAccessible::ReportSheetAccessible(QTableView *view) : QAccessibleWidget(view, QAccessible::Table) {}

ReportSheetAccessible::~ReportSheetAccessible()
{
    // Only ids are kept, so the registered interfaces must be deleted through QAccessible
    // explicitly.
    forgetChildren();
}

QTableView *ReportSheetAccessible::view() const
{
    return static_cast<QTableView *>(widget());
}

void ReportSheetAccessible::forgetChildren()
{
    for (const auto &[index, id] : m_children)
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
}

int ReportSheetAccessible::childIndex(int row, int column) const
{
    // With 3 columns the grid is 4 wide. Cell (0,0) is 1*4+0+1 = 5, column heading (-1,2) is
    // 0*4+2+1 = 3, and the corner (-1,-1) is 0.
    return (row + 1) * (columnCount() + 1) + column + 1;
}

int ReportSheetAccessible::childCount() const
{
    // The heading row and column are counted, so 2 rows by 3 columns give 3*4 = 12 children.
    return (rowCount() + 1) * (columnCount() + 1);
}

// A place kept from before the sheet changed shape unnoticed (the view tells of changes only
// while a reader listens) is made afresh.
QAccessibleInterface *ReportSheetAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // This inverts childIndex: with 3 columns, index 5 gives row 5/4-1 = 0 and column 5%4-1 = 0,
    // and index 3 gives row -1, column 2.
    const int row = index / (columnCount() + 1) - 1;
    const int column = index % (columnCount() + 1) - 1;
    // operator[] inserts a zero id for an index not asked for before. Assigning through this
    // reference stores the newly registered id.
    QAccessible::Id &id = m_children[index];
    if (id != 0) {
        const auto *kept = static_cast<const ReportSheetCellAccessible *>(QAccessible::accessibleInterface(id));
        // A kept interface at a different place is replaced, so the grid position always matches
        // the interface's own row and column.
        if (kept->row() == row && kept->column() == column)
            return QAccessible::accessibleInterface(id);
        QAccessible::deleteAccessibleInterface(id);
    }
    id = QAccessible::registerAccessibleInterface(new ReportSheetCellAccessible(view(), row, column));
    return QAccessible::accessibleInterface(id);
}

int ReportSheetAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *place = dynamic_cast<const ReportSheetCellAccessible *>(child);
    // Returns -1 for interfaces of another view, and for places that lie past the model's current
    // size.
    if (!place || place->view() != view() || !place->isValid())
        return -1;
    return childIndex(place->row(), place->column());
}

QAccessibleInterface *ReportSheetAccessible::childAt(int x, int y) const
{
    // x and y are global screen coordinates and are mapped into the viewport first. Only cells are
    // found this way; headings give null.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface *ReportSheetAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
}

void *ReportSheetAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The table interface is this same object, which inherits QAccessibleTableInterface.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *ReportSheetAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface *ReportSheetAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface *ReportSheetAccessible::cellAt(int row, int column) const
{
    // The bounds check keeps negative heading coordinates and stale positions from reaching
    // child(), so only real cells come back.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(childIndex(row, column));
}

int ReportSheetAccessible::selectedCellCount() const
{
    return int(selectedCells().size());
}

QList<QAccessibleInterface *> ReportSheetAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (!view()->selectionModel())
        return cells;
    // Each selected model index becomes its cell child, created on demand if it has not been asked
    // for yet.
    for (const QModelIndex &index : view()->selectionModel()->selectedIndexes()) {
        if (QAccessibleInterface *cell = cellAt(index.row(), index.column()))
            cells.append(cell);
    }
    return cells;
}

QString ReportSheetAccessible::columnDescription(int column) const
{
    // headerData is asked for its default role, which the model answers with a column letter or a
    // row number.
    return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString() : QString();
}

QString ReportSheetAccessible::rowDescription(int row) const
{
    return view()->model() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
}

int ReportSheetAccessible::selectedColumnCount() const
{
    return 0;
}

int ReportSheetAccessible::selectedRowCount() const
{
    return 0;
}

int ReportSheetAccessible::columnCount() const
{
    return view()->model() ? view()->model()->columnCount() : 0;
}

int ReportSheetAccessible::rowCount() const
{
    return view()->model() ? view()->model()->rowCount() : 0;
}

QList<int> ReportSheetAccessible::selectedColumns() const
{
    return {};
}

QList<int> ReportSheetAccessible::selectedRows() const
{
    return {};
}

bool ReportSheetAccessible::isColumnSelected(int) const
{
    return false;
}

bool ReportSheetAccessible::isRowSelected(int) const
{
    return false;
}

bool ReportSheetAccessible::selectRow(int)
{
    return false;
}

bool ReportSheetAccessible::selectColumn(int)
{
    return false;
}

bool ReportSheetAccessible::unselectRow(int)
{
    return false;
}

bool ReportSheetAccessible::unselectColumn(int)
{
    return false;
}

// Cells read their texts afresh; only a change of the sheet's shape moves them.
void ReportSheetAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // Inserted or removed rows or columns, and resets, drop every kept child; they are made again
    // on the next request.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        forgetChildren();
}
