/*
 * Reads byte ranges from the user's files, writes and removes working files in the private
 * temporary folder, and builds the names and paths of those working files and of separate sound
 * files. readFrom answers an optional, so a read that fails is told apart from an offset past the
 * end, which gives empty bytes.
 */
#include "imaging/imagefiles/AttachmentFiles.h"

#include "imaging/imagefiles/ImageFileRewrite.h"

#include "platform/AppFolders.h"
#include "platform/FileFacts.h"
#include "platform/RegularFile.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace AttachmentFiles {

std::optional<QByteArray> readFrom(const QString &path, qint64 offset, qint64 maxBytes)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok())
        return std::nullopt;
    // A negative offset, or one at or past the end, gives empty bytes rather than failure; offset
    // 100 in a 100-byte file is empty.
    if (offset < 0 || offset >= file.size())
        return QByteArray();
    const qint64 available = file.size() - offset;
    // Example: a 1000-byte file at offset 200 gives 500 bytes for maxBytes 500 and 800 bytes for
    // maxBytes −1.
    const qint64 wanted = maxBytes < 0 ? available : std::min(maxBytes, available);
    // No attachment of a camera image is longer than the image may be.
    if (wanted > ImageFileRewrite::MaximumLength)
        return std::nullopt;
    QByteArray bytes = file.readAt(offset, wanted);
    // A short read counts as a failure; partial data is never returned.
    if (bytes.size() != wanted)
        return std::nullopt;
    return bytes;
}

bool writeFresh(const QString &path, const QByteArray &bytes, WriteFailure *failure)
{
    // An empty path, as workingPath gives when the folder cannot be made, fails without touching
    // *failure, so no system reason is reported.
    if (path.isEmpty())
        return false;
    QString systemReason;
    WholeFileWriter::Failure outcome = WholeFileWriter::Failure::None;
    // A working file lives only as long as the program: one in place serves, confirmed on
    // disk or not.
    if (WholeFileWriter::writeWhole(path, bytes, &systemReason, std::nullopt, &outcome)
        || outcome == WholeFileWriter::Failure::NotConfirmed)
        return true;
    if (failure)
        *failure = {path, systemReason};
    return false;
}

void removeWorkingFile(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

QString imageWaveName(const QString &imageName)
{
    // Chopping at most the name's length keeps short names from going wrong: "ab" becomes "WAV".
    return imageName.chopped(std::min<qsizetype>(3, imageName.size())) + QLatin1String("WAV");
}

QString workingPath(const QString &name)
{
    return AppFolders::tempFile(name);
}

QString separateSoundPath(const QString &imagePath, const QString &soundName)
{
    // Only one plain name is accepted, so the header's sound name cannot point outside the image's
    // folder.
    if (!FileFacts::isPlainName(soundName))
        return {};
    const QString found = FileFacts::findInFolder(QFileInfo(imagePath).absolutePath(), soundName);
    // The found path is checked again, so only an existing file is returned.
    return FileFacts::isFile(found) ? found : QString();
}

} // namespace AttachmentFiles
