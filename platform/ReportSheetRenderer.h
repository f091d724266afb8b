#pragma once

#include "platform/ReportSheet.h"

#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QSizeF>

class QPaintDevice;
class QPainter;

// Lays a range of a report sheet out on a paint device (screen, printer or PDF) and draws
// it: column widths in characters of the sheet's font become device pixels, numbers stand
// right-aligned in their format, texts left-aligned and running on over empty neighbours.
class ReportSheetRenderer
{
public:
    ReportSheetRenderer(const ReportSheet &sheet, const QPaintDevice *device);

    double columnWidth(int column) const;
    double rowHeight() const;
    QSizeF size(const CellRange &range) const;

    // Splits the range into row bands that each fit the page height.
    QList<CellRange> pageBands(const CellRange &range, double pageHeight) const;

    void paint(QPainter &painter, const CellRange &range, const QPointF &topLeft, bool gridLines) const;

private:
    QFont cellFont(int row, int column) const;
    double textRunWidth(const CellRange &range, int row, int column) const;

    const ReportSheet &m_sheet;
    QFontMetricsF m_metrics;
    double m_pixelsPerPoint;
};
