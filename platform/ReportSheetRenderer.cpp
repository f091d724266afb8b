/*
 * Lays out and paints a range of a ReportSheet on a paint device. A column's width is the sheet's
 * width in characters times the width of the digit 0 in the sheet's font, and all rows share one
 * height. A range can be split into bands of whole rows that fit a page height. paint draws
 * optional grid lines, then each non-empty cell, numbers right-aligned in their own cell and text
 * left-aligned, spilling over empty cells to its right.
 */
#include "platform/ReportSheetRenderer.h"

#include <QPaintDevice>
#include <QPainter>

namespace {
// A sheet row is 12.75 points high for a 10-point font, with a little room in each cell.
constexpr double rowHeightPoints = 12.75;
constexpr double cellPaddingPoints = 2.0;
} // namespace

ReportSheetRenderer::ReportSheetRenderer(const ReportSheet &sheet, const QPaintDevice *device)
    : m_sheet(sheet)
    , m_metrics(sheet.font(), device)
    , m_pixelsPerPoint(device->logicalDpiY() / 72.0)
{
}

double ReportSheetRenderer::columnWidth(int column) const
{
    const double digitWidth = m_metrics.horizontalAdvance(QLatin1Char('0'));
    const double characters = m_sheet.columnWidth(column);
    if (characters <= 0)
        return 0.0;
    // Example at 96 dpi with a 7-pixel digit: the default 9.14 characters give 63.98 plus 5.33 of
    // padding, about 69.3 pixels. A width of zero or below gives 0 with no padding.
    return characters * digitWidth + 2 * cellPaddingPoints * m_pixelsPerPoint;
}

double ReportSheetRenderer::rowHeight() const
{
    // 12.75 points is 17 pixels at 96 dpi; a font with taller line spacing wins.
    return std::max(rowHeightPoints * m_pixelsPerPoint, m_metrics.lineSpacing());
}

QSizeF ReportSheetRenderer::size(const CellRange &range) const
{
    if (!range.isValid())
        return {};
    double width = 0.0;
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
        width += columnWidth(column);
    return {width, range.rowCount() * rowHeight()};
}

QList<CellRange> ReportSheetRenderer::pageBands(const CellRange &range, double pageHeight) const
{
    QList<CellRange> bands;
    if (!range.isValid())
        return bands;
    // At least one row per page, so a page shorter than a row still advances. Example: rows 1 to
    // 100, page height 500, row height 17 give 29 rows per band: 1–29, 30–58, 59–87 and 88–100,
    // each with every column.
    const int rowsPerPage = std::max(1, int(pageHeight / rowHeight()));
    for (int first = range.firstRow; first <= range.lastRow; first += rowsPerPage) {
        CellRange band = range;
        band.firstRow = first;
        band.lastRow = std::min(range.lastRow, first + rowsPerPage - 1);
        bands.append(band);
    }
    return bands;
}

QFont ReportSheetRenderer::cellFont(int row, int column) const
{
    QFont font = m_sheet.font();
    font.setBold(m_sheet.isBold(row, column));
    return font;
}

double ReportSheetRenderer::textRunWidth(const CellRange &range, int row, int column) const
{
    double width = columnWidth(column);
    // The text's run stretches over empty cells up to the first filled one or the range's last
    // column.
    for (int next = column + 1; next <= range.lastColumn && m_sheet.isEmpty(row, next); ++next)
        width += columnWidth(next);
    return width;
}

void ReportSheetRenderer::paint(QPainter &painter, const CellRange &range, const QPointF &topLeft, bool gridLines) const
{
    if (!range.isValid())
        return;
    painter.save();
    const double height = rowHeight();
    const double padding = cellPaddingPoints * m_pixelsPerPoint;
    const QSizeF total = size(range);

    if (gridLines) {
        painter.setPen(QPen(Qt::lightGray, 0));
        double x = topLeft.x();
        // Draws one vertical line more than there are columns; x advances only after real columns.
        for (int column = range.firstColumn; column <= range.lastColumn + 1; ++column) {
            painter.drawLine(QPointF(x, topLeft.y()), QPointF(x, topLeft.y() + total.height()));
            if (column <= range.lastColumn)
                x += columnWidth(column);
        }
        for (int i = 0; i <= range.rowCount(); ++i)
            painter.drawLine(QPointF(topLeft.x(), topLeft.y() + i * height),
                             QPointF(topLeft.x() + total.width(), topLeft.y() + i * height));
    }

    painter.setPen(Qt::black);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        const double y = topLeft.y() + (row - range.firstRow) * height;
        double x = topLeft.x();
        // x advances in the loop header, so a skipped empty cell still moves it.
        for (int column = range.firstColumn; column <= range.lastColumn; x += columnWidth(column), ++column) {
            if (m_sheet.isEmpty(row, column))
                continue;
            painter.setFont(cellFont(row, column));
            const QString shown = m_sheet.shownText(row, column);
            if (m_sheet.hasNumber(row, column)) {
                const QRectF cell(x + padding, y, columnWidth(column) - 2 * padding, height);
                painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, shown);
            } else {
                const QRectF run(x + padding, y, textRunWidth(range, row, column) - 2 * padding, height);
                painter.save();
                // The clip stops the text at the end of its run; the inner save and restore keep
                // the clip from reaching later cells.
                painter.setClipRect(run, Qt::IntersectClip);
                painter.drawText(run, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
                painter.restore();
            }
        }
    }
    painter.restore();
}
