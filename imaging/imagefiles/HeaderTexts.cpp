/*
 * Writes the comment and memo texts into the header of a SIT or TMP image file. The kind is chosen
 * by extension and file length, and each kind has its own field layout. write reads the opened
 * file, checks that its kind is still the expected one, and replaces the whole file.
 */
#include "imaging/imagefiles/HeaderTexts.h"

#include "common/Windows1252.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/Tmp2617FileReader.h"
#include "imaging/imagefiles/TmpFileReader.h"
#include "imaging/state/SitHeader.h"
#include "imaging/state/Tmp2617Header.h"
#include "imaging/state/TmpHeader.h"
#include "platform/FileFacts.h"

namespace {

// The header's texts keep the CR LF line breaks of the camera software.
QByteArray fieldBytes(const QString &text, int width)
{
    // Folding CR LF to LF first keeps existing pairs from turning into CR CR LF: "a\r\nb\nc"
    // becomes "a\r\nb\r\nc".
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return EncodeFixedText(crlf, width);
}

} // namespace

namespace HeaderTexts {

Fields fieldsOf(Kind kind)
{
    // SmallTmp leaves the switch and takes the layout after it.
    switch (kind) {
    case Kind::Sit:
        return {SitHeader::Size, SitHeader::CommentOffset, SitHeader::CommentLength, SitHeader::MemoOffset,
                SitHeader::MemoLength};
    case Kind::LargeTmp:
        return {TmpHeader::Size, TmpHeader::CommentOffset, TmpHeader::CommentLength, TmpHeader::MemoOffset,
                TmpHeader::MemoLength};
    case Kind::SmallTmp:
        break;
    }
    return {Tmp2617Header::Size, Tmp2617Header::CommentOffset, Tmp2617Header::CommentLength,
            Tmp2617Header::MemoOffset, Tmp2617Header::MemoLength};
}

std::optional<Kind> kindOf(const QString &path, qint64 fileLength)
{
    // A file too short for its kind's reader has no kind, so its texts are not written.
    if (FileFacts::hasExtension(path, QStringLiteral("SIT")))
        return fileLength >= SitFileReader::MinimumLength ? std::optional(Kind::Sit) : std::nullopt;
    if (!FileFacts::hasExtension(path, QStringLiteral("TMP")))
        return std::nullopt;
    // A TMP file's length alone decides whether it is the small or the large kind.
    if (Tmp2617FileReader::isSmallKind(fileLength))
        return fileLength >= Tmp2617FileReader::MinimumLength ? std::optional(Kind::SmallTmp) : std::nullopt;
    return fileLength >= TmpFileReader::MinimumLength ? std::optional(Kind::LargeTmp) : std::nullopt;
}

QByteArray withTexts(QByteArray file, Kind kind, const QString &comment, const QString &memo)
{
    const Fields fields = fieldsOf(kind);
    // A file shorter than its header is returned unchanged.
    if (file.size() < fields.recordSize)
        return file;
    file.replace(fields.commentOffset, fields.commentLength, fieldBytes(comment, fields.commentLength));
    file.replace(fields.memoOffset, fields.memoLength, fieldBytes(memo, fields.memoLength));
    return file;
}

QByteArray headerRecord(const QByteArray &file, Kind kind)
{
    return file.left(fieldsOf(kind).recordSize);
}

WriteOutcome write(const QString &path, Kind expected, const QString &comment, const QString &memo,
                   OpenedFile &opened)
{
    using ImageFileRewrite::Failure;
    WriteOutcome outcome;
    // On a failed read the failure is already set in outcome.
    const std::optional<QByteArray> file = ImageFileRewrite::readAsOpened(path, opened, &outcome.failure);
    if (!file)
        return outcome;
    // The kind is checked again against the bytes actually read, whose length may differ from the
    // one the caller saw.
    if (kindOf(path, file->size()) != expected) {
        outcome.failure = Failure::WrongKind;
        return outcome;
    }
    const QByteArray written = withTexts(*file, expected, comment, memo);
    ImageFileRewrite::replaceWhole(path, written, &outcome.failure, &outcome.systemReason, &opened);
    // The header is handed back only when the rewrite succeeded, taken from the bytes written.
    if (outcome.written())
        outcome.header = headerRecord(written, expected);
    return outcome;
}

} // namespace HeaderTexts
