#include "downloadwindow/DownloadIni.h"

#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "platform/AppFolders.h"
#include "platform/NativePath.h"
#include "platform/SettingsFile.h"
#include "platform/WholeFileWriter.h"

namespace DownloadIni {

QString filePath()
{
    return AppFolders::configDir() + QStringLiteral("Download.ini");
}

QStringList read(const QString &path, QString *refusal)
{
    // 17 short lines: a folder path is the longest of them.
    constexpr qint64 Longest = 64 * 1024;
    const SettingsFile file = SettingsFile::read(path, Longest);
    if (refusal)
        *refusal = file.refused() ? file.refusalMessage() : QString();
    QStringList lines;
    for (const QByteArray &line : file.lines(LineCount))
        lines << NativePath::decode(line);
    while (lines.size() < LineCount)
        lines << QString();
    return lines;
}

bool write(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray content;
    for (const QString &line : lines)
        content += NativePath::encode(line) + "\r\n";
    return WholeFileWriter::writeWhole(path, content, error);
}

QString numberLine(int value)
{
    return (value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value)) + QLatin1Char(' ');
}

qint16 numberValue(const QString &line)
{
    return qint16(RoundHalfEvenToInt(ParseNumber(line), -32768, 32767, 0));
}

} // namespace DownloadIni
