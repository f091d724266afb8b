#include "downloadwindow/DownloadIni.h"

#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "platform/AppFolders.h"
#include "platform/NativePath.h"
#include "platform/WholeFileWriter.h"

#include <QFile>

namespace DownloadIni {

QString filePath()
{
    return AppFolders::configDir() + QStringLiteral("Download.ini");
}

QStringList read(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        while (lines.size() < LineCount && !file.atEnd()) {
            QByteArray line = file.readLine();
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            lines << NativePath::decode(line);
        }
    }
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
