#pragma once

#include <QAbstractTableModel>
#include <QSize>

class ReportSheet;

// Presents a report sheet to Qt's item views (and so to accessibility): one item per cell
// from A1 to the furthest of the used range and the print area, showing the cell's shown
// text in its font and alignment. Read-only; an empty cell cannot be chosen, so screen readers
// do not stop on the many blank cells of a report.
class ReportSheetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ReportSheetTableModel(ReportSheet *sheet, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The scale at which the cells' fonts are shown (1: the sheet's own size).
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

private:
    void onCellChanged(int row, int column);
    void refreshExtent();
    QSize extentOfSheet() const;

    ReportSheet *m_sheet;
    QSize m_extent; // columns x rows
    double m_zoom = 1.0;
};
