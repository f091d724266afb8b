/*
 * Reads and writes the download window's settings file as a fixed list of text lines, converting
 * each line between the file's bytes and QString through NativePath. It also formats and parses
 * the number lines those texts hold.
 */
#include "downloadwindow/DownloadIni.h"

#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/NativePath.h"
#include "platform/SettingsFile.h"

namespace DownloadIni {

QString filePath()
{
    return AppFolders::configFile(QLatin1String(SuiteFiles::DownloadSettings.name));
}

QStringList read(const QString &path, QString *refusal)
{
    const SettingsFile file = SettingsFile::read(path, SuiteFiles::DownloadSettings.longest);
    if (refusal)
        *refusal = file.refused() ? file.refusalMessage() : QString();
    QStringList lines;
    for (const QByteArray &line : file.lines(LineCount))
        lines << NativePath::decode(line);
    // Padding to LineCount lets callers index every Line value, even after a short file or a
    // refusal.
    while (lines.size() < LineCount)
        lines << QString();
    return lines;
}

bool write(const QString &path, const QStringList &lines, QString *error, WholeFileWriter::Failure *failure,
           QList<int> *notKept)
{
    QList<QByteArray> values;
    for (const QString &line : lines)
        values << NativePath::encode(line);
    // writeLines runs on a fresh read of the file, not on lines kept from an earlier read.
    return SettingsFile::read(path, SuiteFiles::DownloadSettings.longest).writeLines(values, notKept, error, failure);
}

QString numberLine(int value)
{
    // 7 gives " 7 " and -3 gives "-3 ", so signed and unsigned numbers take the same width.
    return (value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value)) + QLatin1Char(' ');
}

qint16 numberValue(const QString &line)
{
    // The bounds handed to RoundHalfEvenToInt keep the qint16 cast from wrapping; " 2.5 " rounds
    // half to even, to 2.
    return qint16(RoundHalfEvenToInt(ParseNumber(line), -32768, 32767, 0));
}

} // namespace DownloadIni
