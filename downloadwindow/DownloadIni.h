#pragma once

#include "platform/WholeFileWriter.h"

#include <QString>
#include <QStringList>

// Download.ini: the download window's 17 choices, one per line, each line ended by CR LF.
// Texts stand as typed; numbers are written with a blank for the sign of a number that is
// not negative and one trailing blank (" 1 ", "-1 ").
namespace DownloadIni {

constexpr int LineCount = 17;

enum Line {
    TargetFolder = 0,
    PaletteIndex = 1,
    Sit = 2,
    Bmp = 3,
    Jpeg = 4,
    JpegQuality = 5,
    ScaleOption = 6,
    Unit = 7,
    ManualMinimum = 8,
    ManualMaximum = 9,
    PaletteBar = 10,
    FirstBandOption = 11, // date, time, emissivity, minimum and maximum, memo, visible light
};

// The file in the config folder; empty when there is no config folder (no home folder).
QString filePath();

// The 17 lines of the file; a missing line, or a missing file, gives empty texts. A file
// that is no settings file (a pipe, a device, a folder, a file far longer than 17 lines) is
// not read: all texts are empty and *refusal tells the user why (it stays empty otherwise).
QStringList read(const QString &path, QString *refusal = nullptr);

// Writes the lines whole beside the file and renames them over it; a failed write leaves the
// old file as it was, and so does a file that read refuses. Answers whether the file now
// holds the lines; *error says why not. *failure tells a file in place that the system did
// not confirm on disk (NotConfirmed, *error the system's reason) from one not written. A text
// holding a line break cannot stand on its line: that line keeps what the file held
// (SettingsFile::writeLines) and *notKept gets its Line.
bool write(const QString &path, const QStringList &lines, QString *error = nullptr,
           WholeFileWriter::Failure *failure = nullptr, QList<int> *notKept = nullptr);

QString numberLine(int value);
// A number line read back: the number the line starts with (blanks ignored), 0 for an empty
// or unreadable line, held within the 16-bit range.
qint16 numberValue(const QString &line);

} // namespace DownloadIni
