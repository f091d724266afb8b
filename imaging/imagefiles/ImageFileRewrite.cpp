#include "imaging/imagefiles/ImageFileRewrite.h"

#include "platform/FileFacts.h"
#include "platform/WholeFileRead.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QHash>

namespace {

// Fixed, so that a mark made on one thread compares with one made on another.
constexpr std::size_t DigestSeed = 0x50797265;

bool fail(ImageFileRewrite::Failure *why, ImageFileRewrite::Failure failure)
{
    if (why)
        *why = failure;
    return false;
}

} // namespace

namespace ImageFileRewrite {

OpenedFile openedFile(const FileIdentity &file, qint64 length, QByteArrayView bytesRead)
{
    OpenedFile opened;
    opened.file = file;
    opened.length = length;
    opened.readLength = bytesRead.size();
    opened.digest = qHash(bytesRead, DigestSeed);
    return opened;
}

std::optional<QByteArray> readWhole(const QString &path, Failure *why, OpenedFile *asRead)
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
    if (asRead)
        *asRead = openedFile(read.identity(), bytes.size(), bytes);
    if (why)
        *why = Failure::None;
    return bytes;
}

std::optional<QByteArray> readAsOpened(const QString &path, const OpenedFile &opened, Failure *why)
{
    OpenedFile now;
    std::optional<QByteArray> bytes = readWhole(path, why, &now);
    if (!bytes)
        return std::nullopt;
    if (!opened.isSet() || now.length != opened.length || opened.readLength > now.length
        || openedFile(now.file, now.length, QByteArrayView(*bytes).first(opened.readLength)) != opened) {
        fail(why, Failure::Changed);
        return std::nullopt;
    }
    return bytes;
}

bool replaceWhole(const QString &path, const QByteArray &bytes, Failure *why, QString *systemReason,
                  OpenedFile *opened)
{
    if (!FileFacts::isFile(path))
        return fail(why, Failure::Missing);
    if (FileFacts::isReadOnly(path))
        return fail(why, Failure::ReadOnly);
    // The new file keeps the old one's permissions and replaces it only when complete.
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    const bool written = WholeFileWriter::writeWhole(path, bytes, systemReason, std::nullopt, &failure);
    // The file renamed in, confirmed on disk or not, is a new one; should another have taken
    // its name meanwhile, its bytes will not be these, and the next rewrite refuses it.
    if (opened && (written || failure == WholeFileWriter::Failure::NotConfirmed))
        *opened = openedFile(FileFacts::identity(path).value_or(FileIdentity()), bytes.size(), bytes);
    if (!written)
        return fail(why, failure == WholeFileWriter::Failure::NotConfirmed ? Failure::NotConfirmed : Failure::WriteFailed);
    if (why)
        *why = Failure::None;
    return true;
}

} // namespace ImageFileRewrite
