/*
 * Writes a file whole through QSaveFile after refusing an empty name or an existing read-only
 * file; fail() fills *error only when a pointer is given, and always returns false.
 */
#include "platform/UserFile.h"

#include "platform/FileFacts.h"

#include <QSaveFile>

namespace UserFile {
namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    if (path.isEmpty())
        return fail(error, QStringLiteral("No file name was given"));
    if (FileFacts::isFile(path) && FileFacts::isReadOnly(path))
        return fail(error, QStringLiteral("The file is read-only: %1").arg(path));
    // QSaveFile writes beside the target, syncs it and renames it over the target on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // A short write is a failure: its reason is read before cancelWriting(), and the save file,
    // never committed, leaves the target as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, why));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace UserFile
