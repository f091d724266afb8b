#include "viewer/imagefiles/ImageFileRewrite.h"

#include "platform/FileFacts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool fail(ImageFileRewrite::Failure *why, ImageFileRewrite::Failure failure)
{
    if (why)
        *why = failure;
    return false;
}

} // namespace

namespace ImageFileRewrite {

std::optional<QByteArray> readWhole(const QString &path, Failure *why)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        fail(why, Failure::Missing);
        return std::nullopt;
    }
    if (!info.isFile() || info.size() > MaximumLength) {
        fail(why, Failure::WrongKind);
        return std::nullopt;
    }
    if (FileFacts::isReadOnly(path)) {
        fail(why, Failure::ReadOnly);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(why, Failure::Unreadable);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (bytes.size() != info.size() || file.error() != QFileDevice::NoError) {
        fail(why, Failure::Unreadable);
        return std::nullopt;
    }
    if (why)
        *why = Failure::None;
    return bytes;
}

bool replaceWhole(const QString &path, const QByteArray &bytes, Failure *why)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(why, Failure::Missing);
    if (FileFacts::isReadOnly(path))
        return fail(why, Failure::ReadOnly);
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    // QSaveFile writes a temporary file in the same folder, syncs it to disk on commit and
    // renames it over the target; it never falls back to writing the target directly.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(why, Failure::WriteFailed);
    file.setPermissions(permissions);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return fail(why, Failure::WriteFailed);
    }
    if (!file.commit())
        return fail(why, Failure::WriteFailed);
    if (why)
        *why = Failure::None;
    return true;
}

} // namespace ImageFileRewrite
