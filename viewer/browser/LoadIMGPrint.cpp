// Printing the page shown: the folder head and the ten cells on one landscape sheet. Its
// texts are the program's fixed English texts.
#include "viewer/browser/LoadIMG.h"

#include "common/LangStrings.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/Printers.h"
#include "platform/WholeFileWriter.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/PdfOutput.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/mainwindow/frmPrinter.h"
#include "viewer/thumbnails/ThumbnailSheetPrinter.h"

#include <QApplication>
#include <QPrinter>

namespace {

// A printer name that the system does not know leaves Qt's printer without a device to
// paint on (it falls back to a PDF with no file), and painting on it would fail.
bool canStart(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? !printer.outputFileName().isEmpty()
                                                         : !printer.printerName().isEmpty();
}

} // namespace

void LoadIMG::Command7_Click()
{
    m_state.gSkipActivate = true;
    QString pdfPath;
    if (printers->deviceNames().isEmpty()) {
        const FileDialogResult chosen = PdfOutput::askForFile(GetLangString(951, QStringLiteral("Thumbnails")) + QStringLiteral(".pdf"));
        repaint();
        if (!chosen.accepted)
            return;
        pdfPath = chosen.filePath;
    } else if (!choosePrinter()) {
        return;
    }

    startPrinting();
    const auto printPage = [this](QPrinter &printer) { return printSheet(printer, canStart(printer)); };
    bool printed = false;
    QString reason;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    if (pdfPath.isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(printers->currentName());
        printed = printPage(printer);
    } else {
        printed = PdfOutput::write(pdfPath, printPage, &reason, &failure);
    }
    endPrinting();

    if (!printed) {
        QString message;
        if (pdfPath.isEmpty())
            message = GetLangString(949, QStringLiteral("The page of thumbnails could not be printed."));
        else if (failure == WholeFileWriter::Failure::NotConfirmed)
            message = WholeFileWriter::notConfirmedMessage(pdfPath, reason);
        else
            message = GetLangString(913, QStringLiteral("The page of thumbnails could not be written to %1: %2.")).arg(pdfPath, reason);
        Dialogs::current().messageBox(message, MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    }
}

// The chosen printer becomes the current one; false when none was chosen.
bool LoadIMG::choosePrinter()
{
    m_state.gPrinterName.clear();
    {
        frmPrinter dialog(m_state, *printers, this);
        Dialogs::current().showModal(dialog);
    }
    repaint();
    if (m_state.gPrinterName.isEmpty())
        return false;
    printers->makeCurrent(m_state.gPrinterName);
    return true;
}

void LoadIMG::startPrinting()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SSPanel6->setFloodPercent(0);
    SSPanel5->setCaption(QStringLiteral("Printing Thumbnail"));
    SSPanel5->show();
    SSPanel5->repaint();
}

// Every cell's step runs, so the progress reaches 100 even on a short page; a cell without
// a file leaves its place on the sheet empty. A printer that the system does not know, or
// that cannot start, still walks the steps and fails at the end, so the panel always shows
// the whole run.
bool LoadIMG::printSheet(QPagedPaintDevice &device, bool deviceKnown)
{
    ThumbnailSheetPrinter sheet(device);
    if (deviceKnown)
        sheet.begin();
    sheet.printHead(ThumbnailSheetPrinter::headText(Dir1->Path()));
    for (int i = 0; i < CellCount; ++i) {
        SSPanel6->setFloodPercent((i + 1) * 10);
        if (!SSPanel3[i]->isVisibleTo(this))
            continue;
        SSPanel5->setCaption(QStringLiteral("Printing Thumbnail ") + SSPanel3[i]->caption());
        SSPanel5->repaint();
        sheet.printCell(i, Picbuf3[i]->Picture(), SSPanel3[i]->caption());
    }
    SSPanel5->setCaption(QStringLiteral("Sending Thumbnails To Printer"));
    SSPanel6->hide();
    SSPanel5->repaint();
    return sheet.end();
}

void LoadIMG::endPrinting()
{
    SSPanel5->hide();
    SSPanel5->setCaption(GetLangString(182, QStringLiteral("Loading Thumbnail")));
    SSPanel6->show();
    SSPanel6->setFloodPercent(0);
    QApplication::restoreOverrideCursor();
}
