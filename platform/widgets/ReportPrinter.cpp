/*
 * Lays a report sheet's print range onto a QPrinter page by page. The sheet's margins are set
 * first. A renderer then measures the range, and a single scale shrinks it to the page width. The
 * renderer splits the rows into bands one page high at that scale, and each band is drawn
 * translated and scaled. PDF output passes this same print routine to PdfOutput as its drawing
 * step.
 */
#include "platform/widgets/ReportPrinter.h"

#include "platform/ReportSheet.h"
#include "platform/ReportSheetRenderer.h"
#include "platform/widgets/PdfOutput.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

void applyMargins(const ReportSheet &sheet, QPrinter &printer)
{
    const QMarginsF inches = sheet.printSettings().marginsInches;
    printer.setFullPage(false);
    // Margins are stored in inches and 25.4 converts them to millimetres, so 0.75 in becomes 19.05
    // mm. They are applied before the painter begins and before the paint rectangle is read, so
    // the page size computed in print() already excludes them.
    printer.setPageMargins(inches * 25.4, QPageLayout::Millimeter);
}

} // namespace

bool ReportPrinter::print(const ReportSheet &sheet, QPrinter &printer)
{
    applyMargins(sheet, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    const SheetPrintSettings settings = sheet.printSettings();
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const auto range = sheet.rangeToPrint();
    // An empty sheet still begins and ends the painter, so the job yields its single page and the
    // result is whether end() succeeded.
    if (!range) // nothing on the sheet: one blank page, as a printed empty sheet would be
        return painter.end();

    const ReportSheetRenderer renderer(sheet, &printer);
    const QSizeF full = renderer.size(*range);
    // Only the width is fitted, and a range is never enlarged. A range 1600 px wide on a 1200 px
    // page gets scale 0.75, while a narrower one keeps 1.0.
    const double scale = full.width() > page.width() ? page.width() / full.width() : 1.0;
    // The band height is given in unscaled sheet units. At scale 0.75, a 900 px page holds 1200 px
    // of sheet rows.
    const QList<CellRange> bands = renderer.pageBands(*range, page.height() / scale);

    for (qsizetype i = 0; i < bands.size(); ++i) {
        // begin() has already opened the first page, so a new page is requested only before the
        // second and later bands, and a failure aborts the job.
        if (i > 0 && !printer.newPage())
            return false;
        const QSizeF bandSize = renderer.size(bands[i]) * scale;
        // Centring uses the band's scaled size, so a short last band sits mid-page when vertical
        // centring is set.
        const double left = settings.centerHorizontally ? (page.width() - bandSize.width()) / 2 : 0.0;
        const double top = settings.centerVertically ? (page.height() - bandSize.height()) / 2 : 0.0;
        painter.save();
        painter.translate(left, top);
        painter.scale(scale, scale);
        renderer.paint(painter, bands[i], QPointF(0, 0), settings.printGridLines);
        // save() and restore() keep each band's translation and scale from adding onto those of
        // the next band.
        painter.restore();
    }
    return painter.end();
}

bool ReportPrinter::printToPdf(const ReportSheet &sheet, const QString &path, QString *reason,
                               WholeFileWriter::Failure *failure)
{
    return PdfOutput::write(path, [&sheet](QPrinter &printer) { return print(sheet, printer); }, reason, failure);
}

bool ReportPrinter::hasInstalledPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}
