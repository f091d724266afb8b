#include "platform/widgets/PdfOutput.h"

#include "common/PlatformMessage.h"
#include "platform/FolderPlaces.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace PdfOutput {
namespace {

// Always false, for the failure it words.
bool setReason(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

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

bool copyInto(QFile &pdf, WholeFileWriter &writer, QString *reason)
{
    bool copied = pdf.seek(0);
    while (copied && !pdf.atEnd()) {
        const QByteArray chunk = pdf.read(copyChunkBytes);
        copied = !chunk.isEmpty() && writer.write(chunk);
    }
    if (copied && writer.commit())
        return true;
    setReason(reason, writer.failure() != WholeFileWriter::Failure::None ? writer.errorText() : pdf.errorString());
    return false;
}

// Why the printer left its PDF short or unmade. The printer drops the reason of a write the
// disk refused; one more byte written after its last meets the same refusal (a full disk
// stays full) and gives the system's reason. Where that byte goes in, the printer itself
// gave up.
QString whyNotPrinted(const QString &printedPath)
{
    QFile printed(printedPath);
    if (printed.open(QIODevice::Append) && printed.write("\n", 1) == 1 && printed.flush())
        return PlatformText(PlatformMessage::PdfNotFinished);
    const QString folder = QFileInfo(printedPath).absolutePath();
    return PlatformText(PlatformMessage::PdfScratchRefused, {folder, printed.errorString()});
}

} // namespace

FileDialogResult askForFile(const QString &proposedName)
{
    FileDialogRequest request;
    request.filter = PlatformText(PlatformMessage::PdfFiles) + QStringLiteral(" (*.pdf)|*.pdf");
    request.initialFolder =
        FolderPlaces::usableOrHome(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    request.fileName = proposedName;
    request.defaultExtension = QStringLiteral("pdf");
    return Dialogs::current().saveFile(request);
}

bool write(const QString &path, const std::function<bool(QPrinter &)> &print, QString *reason,
           WholeFileWriter::Failure *failure)
{
    if (failure)
        *failure = WholeFileWriter::Failure::NotCreated;
    if (path.isEmpty())
        return setReason(reason, QString::fromLocal8Bit(std::strerror(ENOENT)));
    // Made first, so that a folder that cannot take the file or a read-only file is
    // refused before anything is printed.
    WholeFileWriter writer(path);
    if (!writer.begin())
        return setReason(reason, writer.errorText());
    // The reason alone would read as the chosen PDF's: the folder that refused is named.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return setReason(reason, PlatformText(PlatformMessage::PdfScratchRefused,
                                              {QDir::tempPath(), scratch.errorString()}));
    const QString printedPath = scratch.filePath(QStringLiteral("printed.pdf"));
    bool printed = false;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPath);
        printed = print(printer);
    }
    QFile pdf(printedPath);
    if (!printed || !pdf.open(QIODevice::ReadOnly) || !isWholePdf(pdf))
        return setReason(reason, whyNotPrinted(printedPath));
    const bool copied = copyInto(pdf, writer, reason);
    // The printed PDF that could not be read back counts as a write that failed.
    if (failure)
        *failure = !copied && writer.failure() == WholeFileWriter::Failure::None ? WholeFileWriter::Failure::WriteFailed
                                                                                 : writer.failure();
    return copied;
}

} // namespace PdfOutput
