#pragma once

#include <QString>
#include <QStringList>

// The five lines of Viewer2.ini as the start-up takes them: source folder, target folder,
// default image type (0..6), default palette (0..10) and temperature unit ("C" or "F").
// A missing file or line leaves the value below.
struct ViewerIniSettings
{
    QString sourcePath;
    QString targetPath;
    int defaultImageType = 0;
    int defaultPalette = 0;
    QString defaultUnit = QStringLiteral("F");

    static QString fileName() { return QStringLiteral("Viewer2.ini"); }

    // Full path of the file in the config folder.
    static QString filePath();

    // Reads the file; a missing or unreadable file gives the defaults.
    static ViewerIniSettings read(const QString &path);

    // Applies the clamp rules to the lines of the file (only the first five count).
    static ViewerIniSettings fromLines(const QStringList &lines);
};
