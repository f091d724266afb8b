#include "platform/widgets/PdfOutput.h"

#include "common/PlatformMessage.h"
#include "platform/FolderPlaces.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace PdfOutput {
namespace {

constexpr qint64 copyChunkBytes = 1 << 20;
constexpr qint64 tailBytes = 64;
const QByteArray endMark = QByteArrayLiteral("%%EOF\n");
const QByteArray offsetMark = QByteArrayLiteral("startxref");

// The printer writes through a buffer and never reports a write that failed, so the PDF
// proves itself whole: it ends in the end mark after the offset of its cross-reference
// table, as the printer counted the bytes it wrote. Bytes lost anywhere before the table
// move the table away from that offset; bytes lost after it take the end mark.
bool isWholePdf(QFile &pdf)
{
    const qint64 size = pdf.size();
    const qint64 tailStart = std::max<qint64>(0, size - tailBytes);
    if (!pdf.seek(tailStart))
        return false;
    const QByteArray tail = pdf.read(tailBytes);
    const qsizetype mark = tail.lastIndexOf(offsetMark);
    if (!tail.endsWith(endMark) || mark < 0)
        return false;
    const qsizetype digits = mark + offsetMark.size();
    bool isNumber = false;
    const qint64 tableOffset =
        tail.mid(digits, tail.size() - endMark.size() - digits).trimmed().toLongLong(&isNumber);
    return isNumber && tableOffset >= 0 && tableOffset < tailStart + mark && pdf.seek(tableOffset)
           && pdf.read(4) == "xref";
}

bool copyInto(QFile &pdf, WholeFileWriter &writer)
{
    if (!pdf.seek(0))
        return false;
    while (!pdf.atEnd()) {
        const QByteArray chunk = pdf.read(copyChunkBytes);
        if (chunk.isEmpty() || !writer.write(chunk))
            return false;
    }
    return writer.commit();
}

} // namespace

FileDialogResult askForFile(const QString &proposedName)
{
    FileDialogRequest request;
    request.filter = PlatformText(PlatformMessage::PdfFiles) + QStringLiteral(" (*.pdf)|*.pdf");
    request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (request.initialFolder.isEmpty() || !QDir(request.initialFolder).exists())
        request.initialFolder = FolderPlaces::home();
    request.fileName = proposedName;
    request.defaultExtension = QStringLiteral("pdf");
    return Dialogs::current().saveFile(request);
}

bool write(const QString &path, const std::function<bool(QPrinter &)> &print)
{
    if (path.isEmpty())
        return false;
    // Made first, so that a folder that cannot take the file or a read-only file is
    // refused before anything is printed.
    WholeFileWriter writer(path);
    const QTemporaryDir scratch;
    if (!writer.begin() || !scratch.isValid())
        return false;
    const QString printedPath = scratch.filePath(QStringLiteral("printed.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPath);
        if (!print(printer))
            return false;
    }
    QFile printed(printedPath);
    return printed.open(QIODevice::ReadOnly) && isWholePdf(printed) && copyInto(printed, writer);
}

} // namespace PdfOutput
