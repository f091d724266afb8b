#include "platform/widgets/ReportSheetView.h"

#include "platform/ReportSheet.h"
#include "platform/ReportSheetRenderer.h"
#include "platform/widgets/ReportSheetTableModel.h"

#include <QHeaderView>

ReportSheetView::ReportSheetView(QWidget *parent)
    : QTableView(parent)
    , m_sheet(new ReportSheet(this))
    , m_model(new ReportSheetTableModel(m_sheet, this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // The sheet takes the focus once; Tab goes on to the window's next control.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_sheet, &ReportSheet::layoutChanged, this, &ReportSheetView::applySheetLayout);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ReportSheetView::applySheetLayout);
    applySheetLayout();
}

void ReportSheetView::applySheetLayout()
{
    setShowGrid(m_sheet->showGridLines());
    horizontalHeader()->setVisible(m_sheet->showHeadings());
    verticalHeader()->setVisible(m_sheet->showHeadings());

    const ReportSheetRenderer renderer(*m_sheet, viewport());
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnWidth(column, qRound(renderer.columnWidth(column + 1)));
    verticalHeader()->setDefaultSectionSize(qRound(renderer.rowHeight()));
}
