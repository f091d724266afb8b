/*
 * Reads and writes pictures in TIFF, BMP or JPEG, chosen by a format code. read decodes only
 * regular files, and only as the format the code names. encode turns a picture into file bytes in
 * memory, using the dedicated JPEG or BMP encoder where it accepts the picture and Qt's image
 * writer otherwise. write encodes and then passes the bytes to writeWhole. writeWhole and
 * writeWholeTogether first refuse empty paths and existing read-only files, then hand the rest to
 * the whole-file writer or one batch.
 */
#include "platform/PictureFile.h"

#include "common/PlatformMessage.h"
#include "platform/BackgroundWork.h"
#include "platform/BmpEncoder.h"
#include "platform/FileFacts.h"
#include "platform/JpegEncoder.h"
#include "platform/RegularFile.h"
#include "platform/WholeFileBatch.h"
#include "platform/WholeFileWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace PictureFile {
namespace {

// Any code other than the three gives an empty name, which isKnownCode, read and encode treat as
// an unknown format.
QByteArray qtFormatName(int code)
{
    switch (code) {
    case TiffCode:
        return "tiff";
    case BmpCode:
        return "bmp";
    case JpegCode:
        return "jpeg";
    default:
        return {};
    }
}

// Callers may pass a null error pointer when they want no text.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool isKnownCode(int code)
{
    return !qtFormatName(code).isEmpty();
}

std::optional<QImage> read(const QString &path, int code, QString *error)
{
    const QByteArray format = qtFormatName(code);
    if (format.isEmpty()) {
        setError(error, PlatformText(PlatformMessage::UnknownPictureFormat, {QString::number(code)}));
        return std::nullopt;
    }
    // Decided on the opened file: a device, pipe or socket named like a picture is refused
    // before the decoder reads from it.
    RegularFile opened = RegularFile::open(path);
    QFile file;
    if (!opened.ok() || !opened.handTo(file)) {
        setError(error, opened.refusal() == RegularFile::Refusal::NotRegular
                            ? PlatformText(PlatformMessage::NotARegularFileNamed, {path})
                            : PlatformText(PlatformMessage::FileNotFound, {path}));
        return std::nullopt;
    }
    QImageReader reader(&file, format);
    // Content is not sniffed, so a BMP file read with the JPEG code fails rather than loading as
    // BMP.
    reader.setDecideFormatFromContent(false);
    // Pixels come back as stored, with no orientation from the file's metadata applied.
    reader.setAutoTransform(false);
    QImage picture = reader.read();
    if (picture.isNull()) {
        setError(error, PlatformText(PlatformMessage::CannotRead, {path, reader.errorString()}));
        return std::nullopt;
    }
    return picture;
}

std::optional<QByteArray> encode(const QImage &picture, int code, int quality, QString *error)
{
    const QByteArray format = qtFormatName(code);
    if (format.isEmpty()) {
        setError(error, PlatformText(PlatformMessage::UnknownPictureFormat, {QString::number(code)}));
        return std::nullopt;
    }
    if (picture.isNull()) {
        setError(error, PlatformText(PlatformMessage::NothingToWrite));
        return std::nullopt;
    }
    // The dedicated encoders win only for pictures they say they take; any other picture falls
    // through to QImageWriter.
    if (code == JpegCode && JpegEncoder::takes(picture))
        return JpegEncoder::encode(picture, quality, error);
    if (code == BmpCode && BmpEncoder::takes(picture))
        return BmpEncoder::encode(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Quality matters only for JPEG and is clamped, so 0 becomes 1 and 150 becomes 100; the BMP
    // encoder path never reads it.
    if (code == JpegCode)
        writer.setQuality(std::clamp(quality, 1, 100));
    if (!writer.write(picture)) {
        setError(error, PlatformText(PlatformMessage::CannotEncodePicture, {writer.errorString()}));
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Why a file is not to be written at all, before anything is made on the disk; nothing when
// it may be.
std::optional<QString> refusal(const QString &path)
{
    if (path.isEmpty())
        return PlatformText(PlatformMessage::NothingToWrite);
    // A path with no file yet passes, so the writer may create it.
    if (FileFacts::isFile(path) && FileFacts::isReadOnly(path))
        return PlatformText(PlatformMessage::ReadOnlyFile, {path});
    return std::nullopt;
}

// The text for the user of a file that was not written, or is in place unconfirmed.
QString failureText(const QString &path, const QString &reason, WholeFileWriter::Failure failure)
{
    // An unconfirmed file is already on disk, so the system's reason is shown alone instead of as
    // a failure to write.
    const bool inPlace = failure == WholeFileWriter::Failure::NotConfirmed;
    return inPlace ? reason : PlatformText(PlatformMessage::CannotWrite, {path, reason});
}

} // namespace

bool writeWhole(const QByteArray &bytes, const QString &path, QString *error, WholeFileWriter::Failure *failure)
{
    // Preset so that a refusal below reports that nothing was made on disk.
    if (failure)
        *failure = WholeFileWriter::Failure::NotCreated;
    if (const std::optional<QString> refused = refusal(path)) {
        setError(error, *refused);
        return false;
    }
    QString reason;
    WholeFileWriter::Failure outcome = WholeFileWriter::Failure::None;
    const bool written = WholeFileWriter::writeWhole(path, bytes, &reason, std::nullopt, &outcome);
    if (failure)
        *failure = outcome;
    if (written)
        return true;
    setError(error, failureText(path, reason, outcome));
    return false;
}

std::vector<WriteOutcome> writeWholeTogether(std::span<const FileBytes> files)
{
    // One outcome per input file; a refused file keeps only its error text.
    std::vector<WriteOutcome> outcomes(files.size());
    std::vector<WholeFileBatch::File> batch;
    // Maps batch positions back to inputs: with files 0, 1 and 2 and file 1 refused, batched is
    // {0, 2}, so written[1] lands in outcomes[2].
    std::vector<std::size_t> batched; // the file of each in the batch
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const std::optional<QString> refused = refusal(files[i].path)) {
            outcomes[i].error = *refused;
            continue;
        }
        batch.push_back({files[i].path, files[i].bytes});
        batched.push_back(i);
    }
    const std::vector<WholeFileBatch::Outcome> written = WholeFileBatch::writeWhole(batch);
    for (std::size_t k = 0; k < written.size(); ++k) {
        WriteOutcome &outcome = outcomes[batched[k]];
        outcome.failure = written[k].failure;
        outcome.written = written[k].written();
        if (!outcome.written)
            outcome.error = failureText(batch[k].target, written[k].errorText, written[k].failure);
    }
    return outcomes;
}

bool write(const QImage &picture, const QString &path, int code, int quality, QString *error,
           WholeFileWriter::Failure *failure)
{
    if (failure)
        *failure = WholeFileWriter::Failure::NotCreated;
    if (path.isEmpty()) {
        setError(error, PlatformText(PlatformMessage::NothingToWrite));
        return false;
    }
    const std::optional<QByteArray> bytes = encode(picture, code, quality, error);
    // Runs between encoding and the disk write whether or not encoding succeeded.
    BackgroundWork::giveWay();
    // When encoding failed, encode has already set the error, no file is touched, and *failure
    // stays NotCreated.
    return bytes && writeWhole(*bytes, path, error, failure);
}

} // namespace PictureFile
