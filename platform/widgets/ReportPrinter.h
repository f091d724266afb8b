#pragma once

#include "platform/WholeFileWriter.h"

#include <QString>

class QPrinter;
class ReportSheet;

// Puts a report sheet's print area onto paper through Qt's printing, with the sheet's
// margins and centring; rows that do not fit one page go on to the next, a range wider
// than the page is scaled down to its width.
class ReportPrinter
{
public:
    // False when the printer could not be started.
    static bool print(const ReportSheet &sheet, QPrinter &printer);
    // The same onto a PDF file; false when the file cannot be written, with the reason, and
    // for a file in place that the system did not confirm on disk (see PdfOutput::write).
    static bool printToPdf(const ReportSheet &sheet, const QString &path, QString *reason = nullptr,
                           WholeFileWriter::Failure *failure = nullptr);

    // Whether the system offers any printer at all; where none is installed a report
    // goes to a PDF file instead.
    static bool hasInstalledPrinter();
};
