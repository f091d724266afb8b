/*
 * Implements one grid place of the report sheet for accessibility: a cell when row and column are
 * both non-negative, a heading when one is -1, and the corner when both are. Every query reads the
 * live view and model through a QPointer. A place whose view is gone, or whose row or column now
 * lies past the model's size, reports itself invalid and returns empty text, rect and state. The
 * parent table is looked up through QAccessible on each call, and heading lists are fetched from
 * its child() using the table's grid numbering.
 */
#include "platform/widgets/ReportSheetCellAccessible.h"

#include <QHeaderView>
#include <QTableView>

ReportSheetCellAccessible::ReportSheetCellAccessible(QTableView *view, int row, int column)
    : m_view(view), m_row(row), m_column(column)
{
}

bool ReportSheetCellAccessible::isValid() const
{
    // Only upper bounds are checked, so negative heading coordinates stay valid. With 3 columns,
    // row -1 column 2 is valid and column 3 is not.
    if (!m_view || !m_view->model())
        return false;
    const QAbstractItemModel &model = *m_view->model();
    return m_row < model.rowCount() && m_column < model.columnCount();
}

QObject *ReportSheetCellAccessible::object() const
{
    return nullptr;
}

QAccessibleInterface *ReportSheetCellAccessible::parent() const
{
    return table();
}

QModelIndex ReportSheetCellAccessible::index() const
{
    // Headings and the corner get an invalid QModelIndex.
    return isValid() && isCell() ? m_view->model()->index(m_row, m_column) : QModelIndex();
}

// The heading that this place is part of; none for a cell.
QHeaderView *ReportSheetCellAccessible::heading() const
{
    if (!m_view || isCell() || (m_row < 0 && m_column < 0))
        return nullptr;
    // Row -1 marks a column heading, which lives in the horizontal header; column -1 marks a row
    // heading in the vertical header.
    return m_row < 0 ? m_view->horizontalHeader() : m_view->verticalHeader();
}

QString ReportSheetCellAccessible::text(QAccessible::Text kind) const
{
    // Only the Name text is provided; a description, value or help text is always empty.
    if (kind != QAccessible::Name || !isValid())
        return {};
    if (isCell()) {
        const QString accessible = index().data(Qt::AccessibleTextRole).toString();
        // The accessible text is preferred, and the displayed text is used when it is empty.
        return accessible.isEmpty() ? index().data(Qt::DisplayRole).toString() : accessible;
    }
    if (!heading())
        return {};
    const Qt::Orientation orientation = heading()->orientation();
    // The section is the non-negative coordinate: the column for a column heading, the row for a
    // row heading.
    return m_view->model()->headerData(m_row < 0 ? m_column : m_row, orientation).toString();
}

QRect ReportSheetCellAccessible::rect() const
{
    if (!isValid())
        return {};
    if (!isCell())
        return headingRect();
    const QRect area = m_view->visualRect(index());
    // visualRect is in viewport coordinates and is moved to global screen coordinates. A null rect
    // is returned unmoved so it stays null.
    return area.isNull() ? area : area.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
}

QRect ReportSheetCellAccessible::headingRect() const
{
    const QHeaderView *header = heading();
    if (!header || header->isHidden())
        return {};
    const int section = m_row < 0 ? m_column : m_row;
    const QPoint origin = header->mapToGlobal(QPoint(0, 0));
    // The section position is relative to the header's viewport, so it follows scrolling; a
    // section scrolled away gets a rectangle outside the header.
    const int position = header->sectionViewportPosition(section);
    const int size = header->sectionSize(section);
    return header->orientation() == Qt::Horizontal ? QRect(origin.x() + position, origin.y(), size, header->height())
                                                   : QRect(origin.x(), origin.y() + position, header->width(), size);
}

QAccessible::Role ReportSheetCellAccessible::role() const
{
    if (isCell())
        return QAccessible::Cell;
    if (m_row < 0 && m_column < 0)
        return QAccessible::Pane;
    return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
}

QAccessible::State ReportSheetCellAccessible::state() const
{
    if (!isValid())
        return {};
    if (isCell())
        return cellState();
    QAccessible::State state;
    if (const QHeaderView *header = heading())
        state.invisible = !header->isVisible();
    else // the corner shows only between two shown headings
        state.invisible = !m_view->horizontalHeader()->isVisible() || !m_view->verticalHeader()->isVisible();
    return state;
}

QAccessible::State ReportSheetCellAccessible::cellState() const
{
    QAccessible::State state;
    // The view's whole widget area in global coordinates; a cell whose rectangle misses it, or
    // whose view is hidden, is marked invisible.
    const QRect shownArea(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
    state.invisible = !m_view->isVisible() || !shownArea.intersects(rect());
    state.selectable = isChoosable();
    // Focus follows selectability, so a blank cell is neither focusable nor selectable.
    state.focusable = state.selectable;
    if (m_view->selectionModel()) {
        state.selected = m_view->selectionModel()->isSelected(index());
        state.focused = m_view->selectionModel()->currentIndex() == index();
    }
    return state;
}

void *ReportSheetCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface && isCell())
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (type == QAccessible::ActionInterface && isChoosable())
        return static_cast<QAccessibleActionInterface *>(this);
    // Other interface types give nullptr, so headings and the corner offer no table-cell or action
    // interface.
    return nullptr;
}

bool ReportSheetCellAccessible::isChoosable() const
{
    // Depends on the view being enabled, selection being possible, and the model's flags marking
    // the cell selectable.
    return isCell() && isValid() && m_view->isEnabled() && m_view->selectionMode() != QAbstractItemView::NoSelection
           && index().flags().testFlag(Qt::ItemIsSelectable);
}

bool ReportSheetCellAccessible::isSelected() const
{
    return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
}

QList<QAccessibleInterface *> ReportSheetCellAccessible::columnHeaderCells() const
{
    QAccessibleTableInterface *cells = table() ? table()->tableInterface() : nullptr;
    // The heading of column c is child c+1 of the table: it sits in the first grid row, just after
    // the corner.
    QAccessibleInterface *header = cells ? table()->child(m_column + 1) : nullptr;
    return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
}

QList<QAccessibleInterface *> ReportSheetCellAccessible::rowHeaderCells() const
{
    QAccessibleTableInterface *cells = table() ? table()->tableInterface() : nullptr;
    // The heading of row r is child (r+1)*(columns+1); with 3 columns, row 0's heading is child 4.
    QAccessibleInterface *header = cells ? table()->child((m_row + 1) * (cells->columnCount() + 1)) : nullptr;
    return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
}

int ReportSheetCellAccessible::columnIndex() const
{
    return isValid() ? m_column : -1;
}

int ReportSheetCellAccessible::rowIndex() const
{
    return isValid() ? m_row : -1;
}

int ReportSheetCellAccessible::columnExtent() const
{
    return 1;
}

int ReportSheetCellAccessible::rowExtent() const
{
    return 1;
}

QAccessibleInterface *ReportSheetCellAccessible::table() const
{
    // Looked up on each call; once the view is destroyed the QPointer yields null.
    return QAccessible::queryAccessibleInterface(m_view.data());
}

QStringList ReportSheetCellAccessible::actionNames() const
{
    return isChoosable() ? QStringList{toggleAction()} : QStringList{};
}

// What a click on the cell does: it becomes the sheet's current, chosen cell.
void ReportSheetCellAccessible::doAction(const QString &actionName)
{
    // isChoosable is checked again, so an action name obtained earlier does nothing once the cell
    // can no longer be chosen.
    if (actionName == toggleAction() && isChoosable())
        m_view->setCurrentIndex(index());
}

QStringList ReportSheetCellAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}
