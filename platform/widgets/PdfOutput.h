#pragma once

#include "platform/Dialogs.h"
#include "platform/WholeFileWriter.h"

#include <QString>

#include <functional>

class QPrinter;

// Where no printer is installed, a printed page goes to a PDF file that the user chooses.
namespace PdfOutput {

// Asks through Dialogs for the PDF file to write, proposing name in the user's documents
// folder (the home folder where there is none).
FileDialogResult askForFile(const QString &proposedName);

// Hands print a printer that writes a PDF into a private folder; only when print answered
// true and the PDF there is whole is it written to path, whole or not at all (WholeFileWriter),
// so a failed print or a full disk never leaves a broken file under the chosen name. A
// read-only file at path is refused, never replaced. On failure *reason says why, in the
// system's words where the system refused. *failure tells a PDF in place that the system did
// not confirm on disk (NotConfirmed, *reason the system's reason) from one not written.
bool write(const QString &path, const std::function<bool(QPrinter &)> &print, QString *reason = nullptr,
           WholeFileWriter::Failure *failure = nullptr);

} // namespace PdfOutput
