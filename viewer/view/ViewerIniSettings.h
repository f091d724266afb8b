#pragma once

#include "common/SuiteFiles.h"
#include "platform/WholeFileWriter.h"

#include <QString>
#include <QStringList>

// The five lines of Viewer2.ini as the start-up takes them: source folder, target folder,
// default image type (0..6), default palette (0..10) and temperature unit ("C" or "F").
// A missing file or line leaves the value below.
struct ViewerIniSettings
{
    enum Line { SourceFolder, TargetFolder, ImageType, Palette, Unit };

    QString sourcePath;
    QString targetPath;
    int defaultImageType = 0;
    int defaultPalette = 0;
    QString defaultUnit = QStringLiteral("F");

    static QString fileName() { return QLatin1String(SuiteFiles::ViewerSettings.name); }

    // Full path of the file in the config folder; empty when there is no config folder.
    static QString filePath();

    // The file the start-up reads: the user's own, or, until the user has one, the starting
    // settings shipped with the program (empty when there are none either).
    static QString filePathToRead();

    // Reads the file the start-up reads (filePathToRead), within the bound of its own kind:
    // the user's or the shipped one.
    static ViewerIniSettings readAtStart(QString *refusal = nullptr);

    // Reads the file at path, a Viewer2.ini of the given kind (the user's or the shipped one),
    // within that kind's bound; a missing file gives the defaults. A file that is no settings
    // file (a pipe, a device, a folder, a link loop, a file far longer than five lines) is not
    // read: it gives the defaults too, and *refusal tells the user why (empty otherwise).
    static ViewerIniSettings read(const QString &path, QString *refusal = nullptr,
                                  const SuiteFiles::File &kind = SuiteFiles::ViewerSettings);

    // The five lines as the preferences write them: the folders as they stand (a name that is
    // not UTF-8 as its very bytes, see NativePath), type and palette with one blank before and
    // after the digits (" 3 "), the unit.
    QStringList toLines() const;

    // Writes the lines, each ended by CR LF, replacing the file whole or not at all; false
    // with the reason in *error when it cannot, and for a file that read refuses. *failure
    // tells a file in place that the system did not confirm on disk (NotConfirmed). A folder
    // whose name holds a line break cannot stand on its line: its line keeps what the file
    // held (SettingsFile::writeLines) and *notKept gets its Line.
    bool write(const QString &path, QString *error, WholeFileWriter::Failure *failure = nullptr,
               QList<int> *notKept = nullptr) const;

    // Applies the clamp rules to the lines of the file (only the first five count).
    static ViewerIniSettings fromLines(const QStringList &lines);
};
