#include "imaging/imagefiles/ApdFrameName.h"

#include "platform/FileFacts.h"

#include <QDir>
#include <QFileInfo>

namespace ApdFrameName {

QString fileNameFor(const QString &recordingPath, int frameNumber)
{
    const QString recordingName = QFileInfo(recordingPath).fileName();
    return recordingName.chopped(qMin<qsizetype>(4, recordingName.size())) + u'-'
           + QStringLiteral("%1").arg(frameNumber - 1, 3, 10, QLatin1Char('0')) + QStringLiteral(".APD");
}

QString pathFor(const QString &recordingPath, int frameNumber)
{
    return QFileInfo(recordingPath).absoluteDir().filePath(fileNameFor(recordingPath, frameNumber));
}

QString findFor(const QString &recordingPath, int frameNumber)
{
    return FileFacts::findInFolder(QFileInfo(recordingPath).absolutePath(), fileNameFor(recordingPath, frameNumber));
}

} // namespace ApdFrameName
