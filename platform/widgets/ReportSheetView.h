#pragma once

#include <QTableView>

class ReportSheet;
class ReportSheetTableModel;

// Shows a report sheet in a window: column widths, fonts, number formats, grid lines and
// headings as the sheet says. The sheet is shown whole, as the report it is: where its
// columns or rows run past the pane, it is drawn smaller rather than scrolled. The view only
// reads; the program writes the sheet. Screen readers read it as a table whose blank cells
// offer no action (ReportSheetAccessible).
class ReportSheetView : public QTableView
{
    Q_OBJECT

public:
    explicit ReportSheetView(QWidget *parent = nullptr);

    ReportSheet *sheet() const { return m_sheet; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applySheetLayout();

    ReportSheet *m_sheet;
    ReportSheetTableModel *m_model;
};
