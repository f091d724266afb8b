/*
 * Reads and replaces image files whole. Before any bytes are touched, the file is checked for
 * existence, kind, size and read-only state, and any refusal is reported through an optional
 * Failure.
 */
#include "viewer/imagefiles/ImageFileRewrite.h"

#include "platform/FileFacts.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Sets the reason only when the caller asked for one, and returns false so that callers can return
// its result directly.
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
    // A directory or other non-file, or a file longer than MaximumLength, is WrongKind, and this
    // is checked before anything is read.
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
    // A read whose length differs from the size found at the start is Unreadable, so only an exact
    // whole file is returned.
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
    // Unlike readWhole, a directory here counts as Missing.
    if (!info.isFile())
        return fail(why, Failure::Missing);
    if (FileFacts::isReadOnly(path))
        return fail(why, Failure::ReadOnly);
    // The new file keeps the old one's permissions and replaces it only when complete.
    if (!WholeFileWriter::writeWhole(path, bytes))
        return fail(why, Failure::WriteFailed);
    if (why)
        *why = Failure::None;
    return true;
}

} // namespace ImageFileRewrite
