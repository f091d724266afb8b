#pragma once

#include "platform/Dialogs.h"

#include <QString>

#include <functional>

class QPrinter;

// Where no printer is installed, a printed page goes to a PDF file that the user chooses.
namespace PdfOutput {

// Asks through Dialogs for the PDF file to write, proposing name in the user's documents
// folder (the home folder where there is none).
FileDialogResult askForFile(const QString &proposedName);

// Hands print a printer that writes a PDF beside path; the PDF is synced and renamed over
// path only when print answered true and wrote a file, so a failed print never leaves a
// broken file under the chosen name. A read-only file at path is refused, never replaced.
bool write(const QString &path, const std::function<bool(QPrinter &)> &print);

} // namespace PdfOutput
