#include "imaging/imagefiles/ImageFileRewrite.h"

#include "platform/FileFacts.h"
#include "platform/WholeFileRead.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed, so that a mark made on one thread compares with one made on another.
constexpr std::size_t DigestSeed = 0x50797265;
// The digest is taken a piece at a time, so that a file can be checked as it is read.
constexpr qint64 DigestPiece = qint64(1) << 20;

std::size_t digestOf(QByteArrayView bytes)
{
    std::size_t digest = DigestSeed;
    for (qsizetype at = 0; at < bytes.size(); at += DigestPiece)
        digest = qHash(bytes.sliced(at, qsizetype(std::min<qint64>(DigestPiece, bytes.size() - at))), digest);
    return digest;
}

bool fail(ImageFileRewrite::Failure *why, ImageFileRewrite::Failure failure)
{
    if (why)
        *why = failure;
    return false;
}

bool readExactly(int descriptor, qint64 offset, char *bytes, qint64 length)
{
    while (length > 0) {
        const ssize_t got = ::pread(descriptor, bytes, std::size_t(length), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        offset += got;
        length -= got;
    }
    return true;
}

// Whether the open file is the one opened: the same file, of the same length, with the same
// bytes where they were read, and unless it was just moved (which changes it) the same change
// time.
bool isOpenedFile(int descriptor, const OpenedFile &opened, bool moved)
{
    struct stat facts {};
    if (::fstat(descriptor, &facts) != 0 || !S_ISREG(facts.st_mode)
        || FileIdentity{quint64(facts.st_dev), quint64(facts.st_ino)} != opened.file
        || qint64(facts.st_size) != opened.length || opened.readLength > opened.length
        || (!moved && FileFacts::changeTime(facts) != opened.changeTime))
        return false;
    QByteArray piece(qsizetype(std::min(DigestPiece, opened.readLength)), Qt::Uninitialized);
    std::size_t digest = DigestSeed;
    for (qint64 at = 0; at < opened.readLength; at += DigestPiece) {
        const qint64 length = std::min(DigestPiece, opened.readLength - at);
        if (!readExactly(descriptor, at, piece.data(), length))
            return false;
        digest = qHash(QByteArrayView(piece.constData(), qsizetype(length)), digest);
    }
    return digest == opened.digest;
}

} // namespace

namespace ImageFileRewrite {

OpenedFile openedFile(const FileIdentity &file, qint64 changeTime, qint64 length, QByteArrayView bytesRead)
{
    OpenedFile opened;
    opened.file = file;
    opened.changeTime = changeTime;
    opened.length = length;
    opened.readLength = bytesRead.size();
    opened.digest = digestOf(bytesRead);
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
        *asRead = openedFile(read.identity(), read.changeTime(), bytes.size(), bytes);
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
        || openedFile(now.file, now.changeTime, now.length, QByteArrayView(*bytes).first(opened.readLength)) != opened) {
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
    // The new file keeps the old one's permissions and replaces it only when complete, and
    // only while the old one is still the file opened.
    WholeFileWriter writer(path);
    const std::optional<OpenedFile> expected = opened && opened->isSet() ? std::optional(*opened) : std::nullopt;
    const auto isExpected = [&expected](int descriptor, bool moved) {
        return isOpenedFile(descriptor, *expected, moved);
    };
    const bool placed = writer.begin() && writer.write(bytes)
                        && (expected ? writer.putInPlaceOver(isExpected) : writer.putInPlace());
    const bool written = placed && writer.confirm();
    if (!written && systemReason)
        *systemReason = writer.errorText();
    // The file put in place, confirmed on disk or not, is a new one, as it stands there now:
    // putting it in place changed its change time.
    if (placed && opened) {
        const std::optional<struct stat> facts = writer.placedFile();
        const FileIdentity identity = facts ? FileIdentity{quint64(facts->st_dev), quint64(facts->st_ino)} : FileIdentity();
        *opened = openedFile(identity, facts ? FileFacts::changeTime(*facts) : 0, bytes.size(), bytes);
    }
    switch (writer.failure()) {
    case WholeFileWriter::Failure::None:
        break;
    case WholeFileWriter::Failure::NotConfirmed:
        return fail(why, Failure::NotConfirmed);
    case WholeFileWriter::Failure::TargetChanged:
        return fail(why, Failure::Changed);
    default:
        return fail(why, Failure::WriteFailed);
    }
    if (why)
        *why = Failure::None;
    return true;
}

} // namespace ImageFileRewrite
