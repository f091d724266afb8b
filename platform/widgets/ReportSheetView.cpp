/*
 * Sets up a read-only QTableView over a ReportSheet it owns, through ReportSheetTableModel, and
 * installs ReportSheetAccessible as its accessible interface. applySheetLayout takes grid lines
 * and heading visibility from the sheet. It then fits the sheet's full size into the viewport with
 * one zoom factor, applied to column widths and row height directly and to fonts through the
 * model. It runs on construction, on the sheet's layout changes, on a model reset and on every
 * resize.
 */
#include "platform/widgets/ReportSheetView.h"

#include "platform/ReportSheet.h"
#include "platform/ReportSheetRenderer.h"
#include "platform/widgets/OwnAccessibleInterface.h"
#include "platform/widgets/ReportSheetAccessible.h"
#include "platform/widgets/ReportSheetTableModel.h"

#include <QHeaderView>

#include <algorithm>

namespace {

QAccessibleInterface *sheetAccessible(ReportSheetView *view)
{
    return new ReportSheetAccessible(view);
}

} // namespace

ReportSheetView::ReportSheetView(QWidget *parent)
    : QTableView(parent)
    , m_sheet(new ReportSheet(this))
    , m_model(new ReportSheetTableModel(m_sheet, this))
{
    useOwnAccessibleInterface<ReportSheetView, sheetAccessible>();
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // The sheet takes the focus once; Tab goes on to the window's next control.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    connect(m_sheet, &ReportSheet::layoutChanged, this, &ReportSheetView::applySheetLayout);
    // After a reset the column count may differ, so the widths and zoom must be set again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ReportSheetView::applySheetLayout);
    applySheetLayout();
}

void ReportSheetView::applySheetLayout()
{
    setShowGrid(m_sheet->showGridLines());
    horizontalHeader()->setVisible(m_sheet->showHeadings());
    verticalHeader()->setVisible(m_sheet->showHeadings());

    const ReportSheetRenderer renderer(*m_sheet, viewport());
    double sheetWidth = 0;
    for (int column = 1; column <= m_model->columnCount(); ++column)
        sheetWidth += renderer.columnWidth(column);
    // Every row shares the renderer's single row height.
    const double sheetHeight = m_model->rowCount() * renderer.rowHeight();
    const QSize pane = maximumViewportSize();
    double zoom = 1.0;
    // Zoom is the smaller of the width and height ratios and never above 1. A 2000 by 600 sheet in
    // an 800 by 800 pane gets 800/2000 = 0.4.
    if (sheetWidth > pane.width() && sheetWidth > 0)
        zoom = std::min(zoom, pane.width() / sheetWidth);
    if (sheetHeight > pane.height() && sheetHeight > 0)
        zoom = std::min(zoom, pane.height() / sheetHeight);
    m_model->setZoom(zoom);
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnWidth(column, int(renderer.columnWidth(column + 1) * zoom));
    // Sizes are truncated to whole pixels, so at small zooms the drawn sheet can be a few pixels
    // smaller than the pane.
    verticalHeader()->setDefaultSectionSize(int(renderer.rowHeight() * zoom));
}

void ReportSheetView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applySheetLayout();
}
