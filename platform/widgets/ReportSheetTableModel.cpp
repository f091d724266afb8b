/*
 * Adapts a ReportSheet, addressed 1-based by row and column, to a 0-based Qt table model. The size
 * is cached in m_extent from the furthest corner of the sheet's used range and print area. It is
 * recomputed with a model reset on layoutChanged, or whenever a changed cell moves that corner.
 * Otherwise a cell change emits dataChanged for that single item. Zoom only scales the font
 * returned for FontRole.
 */
#include "platform/widgets/ReportSheetTableModel.h"

#include "platform/ReportSheet.h"

#include <QFont>

ReportSheetTableModel::ReportSheetTableModel(ReportSheet *sheet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_sheet(sheet)
    , m_extent(extentOfSheet())
{
    connect(sheet, &ReportSheet::cellChanged, this, &ReportSheetTableModel::onCellChanged);
    connect(sheet, &ReportSheet::layoutChanged, this, &ReportSheetTableModel::refreshExtent);
}

QSize ReportSheetTableModel::extentOfSheet() const
{
    QSize extent(0, 0);
    // A used range ending at column 4, row 10 and a print area ending at column 6, row 8 give 6
    // columns by 10 rows. An empty range is skipped, so an empty sheet gives 0 by 0.
    for (const auto &range : {m_sheet->usedRange(), m_sheet->printArea()}) {
        if (range)
            extent = extent.expandedTo(QSize(range->lastColumn, range->lastRow));
    }
    return extent;
}

void ReportSheetTableModel::refreshExtent()
{
    // A reset tells views and the accessible table that any row or column may have appeared or
    // gone.
    beginResetModel();
    m_extent = extentOfSheet();
    endResetModel();
}

void ReportSheetTableModel::onCellChanged(int row, int column)
{
    // A cell written beyond the current extent grows it. This is checked first, since that cell
    // would otherwise have no valid index.
    if (extentOfSheet() != m_extent) {
        refreshExtent();
        return;
    }
    // Sheet coordinates are 1-based. An out-of-range cell yields an invalid index and is ignored.
    const QModelIndex changed = index(row - 1, column - 1);
    if (changed.isValid())
        emit dataChanged(changed, changed);
}

void ReportSheetTableModel::setZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    // One dataChanged covers every item, limited to FontRole. It is skipped on an empty model,
    // where index(-1,-1) would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

int ReportSheetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_extent.height();
}

int ReportSheetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_extent.width();
}

QVariant ReportSheetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_sheet->shownText(row, column);
    case Qt::FontRole: {
        QFont font = m_sheet->font();
        // A font sized in pixels reports a non-positive point size and is left unscaled.
        if (m_zoom != 1.0 && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * m_zoom);
        font.setBold(m_sheet->isBold(row, column));
        return font;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (m_sheet->hasNumber(row, column) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

Qt::ItemFlags ReportSheetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A blank cell is only enabled, not selectable, so the accessible cell treats it as
    // unchoosable. Cells with text get the default flags.
    if (m_sheet->shownText(index.row() + 1, index.column() + 1).isEmpty())
        return Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index);
}

QVariant ReportSheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return CellRange::columnName(section + 1);
    return section + 1;
}
