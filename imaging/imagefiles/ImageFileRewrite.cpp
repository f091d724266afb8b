#include "imaging/imagefiles/ImageFileRewrite.h"

#include "platform/FileFacts.h"
#include "platform/WholeFileRead.h"
#include "platform/WholeFileWriter.h"

#include <QFile>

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
    if (path.isEmpty() || !FileFacts::exists(path)) {
        fail(why, Failure::Missing);
        return std::nullopt;
    }
    const qint64 length = FileFacts::size(path);
    if (!FileFacts::isFile(path) || length > MaximumLength) {
        fail(why, Failure::WrongKind);
        return std::nullopt;
    }
    if (FileFacts::isReadOnly(path)) {
        fail(why, Failure::ReadOnly);
        return std::nullopt;
    }
    QByteArray bytes;
    const WholeFileRead read = WholeFileRead::read(path, bytes, MaximumLength);
    if (read.notRegular() || read.tooLong()) {
        fail(why, Failure::WrongKind);
        return std::nullopt;
    }
    if (!read.ok() || bytes.size() != length) {
        fail(why, Failure::Unreadable);
        return std::nullopt;
    }
    if (why)
        *why = Failure::None;
    return bytes;
}

bool replaceWhole(const QString &path, const QByteArray &bytes, Failure *why, QString *systemReason)
{
    if (!FileFacts::isFile(path))
        return fail(why, Failure::Missing);
    if (FileFacts::isReadOnly(path))
        return fail(why, Failure::ReadOnly);
    // The new file keeps the old one's permissions and replaces it only when complete.
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    if (!WholeFileWriter::writeWhole(path, bytes, systemReason, std::nullopt, &failure))
        return fail(why, failure == WholeFileWriter::Failure::NotConfirmed ? Failure::NotConfirmed : Failure::WriteFailed);
    if (why)
        *why = Failure::None;
    return true;
}

} // namespace ImageFileRewrite
