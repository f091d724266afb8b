#include "imaging/imagefiles/ApdFrameName.h"

#include "platform/FileFacts.h"

#include <QDir>
#include <QFileInfo>

namespace ApdFrameName {
namespace {

QString frameFileName(const QString &recordingName, int frameNumber)
{
    return recordingName.chopped(qMin<qsizetype>(4, recordingName.size())) + u'-'
           + QStringLiteral("%1").arg(frameNumber - 1, 3, 10, QLatin1Char('0')) + QStringLiteral(".APD");
}

} // namespace

QString fileNameFor(const QString &recordingPath, int frameNumber)
{
    return frameFileName(QFileInfo(recordingPath).fileName(), frameNumber);
}

// Asked at every frame step: the recording's name is looked at once, and its folder's path
// joined to the name as the folder would join it.
QString pathFor(const QString &recordingPath, int frameNumber)
{
    const QFileInfo recording(recordingPath);
    const QString name = frameFileName(recording.fileName(), frameNumber);
    const QString folder = recording.absolutePath();
    if (folder.isEmpty())
        return recording.absoluteDir().filePath(name);
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString findFor(const QString &recordingPath, int frameNumber)
{
    return FileFacts::findInFolder(QFileInfo(recordingPath).absolutePath(), fileNameFor(recordingPath, frameNumber));
}

} // namespace ApdFrameName
