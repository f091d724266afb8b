/*
 * Builds the readers' refusal messages from the program's string table, each with a fallback
 * English text and the file path filled in. cannotOpen chooses among the folder, non-regular and
 * system-reason texts by asking the RegularFile why it failed. The incomplete-file messages pass a
 * singular and a plural text to CountedText with the byte count, so one byte and several bytes
 * read differently.
 */
#include "imaging/imagefiles/ReaderMessages.h"

#include "common/CountedText.h"
#include "common/LangStrings.h"
#include "platform/RegularFile.h"

namespace ReaderMessages {

QString notRegularFile(const QString &path)
{
    return GetLangString(935, QStringLiteral("%1 is not a file that can be opened: devices, pipes and sockets are refused."))
        .arg(path);
}

QString folderNotFile(const QString &path)
{
    return GetLangString(840, QStringLiteral("%1 is a folder, not a file that can be opened.")).arg(path);
}

QString cannotRead(const QString &path, const QString &why)
{
    return GetLangString(971, QStringLiteral("%1 cannot be read: %2")).arg(path, why);
}

// The folder test comes before the refusal kind, so a folder gets the folder message whatever
// refusal it reports; any other failure falls through to the system's error text.
QString cannotOpen(const QString &path, const RegularFile &file)
{
    if (file.isFolder())
        return folderNotFile(path);
    if (file.refusal() == RegularFile::Refusal::NotRegular)
        return notRegularFile(path);
    return cannotRead(path, file.errorText());
}

QString incompleteImage(const QString &path, const QString &kind, qint64 length, const QString &minimumKind,
                        qint64 minimum)
{
    // The count that chooses the wording is the file's length, not the minimum; both are printed
    // as plain decimal numbers.
    return CountedText(length,
                       GetLangString(893, QStringLiteral("%1 is not a complete %2 image: it holds %3 byte, a %4 image at least %5.")),
                       GetLangString(963, QStringLiteral("%1 is not a complete %2 image: it holds %3 bytes, a %4 image at least %5.")))
        .arg(path, kind, QString::number(length), minimumKind, QString::number(minimum));
}

QString incompleteBin(const QString &path, qint64 length, qint64 frameSize)
{
    return CountedText(length,
                       GetLangString(900, QStringLiteral("%1 is not a complete BIN file: it holds %2 byte, a BIN frame %3.")),
                       GetLangString(985, QStringLiteral("%1 is not a complete BIN file: it holds %2 bytes, a BIN frame %3.")))
        .arg(path, QString::number(length), QString::number(frameSize));
}

QString tooLong(const QString &path, qint64 length, qint64 limit)
{
    // Length and limit are printed as raw byte counts, with no unit scaling.
    return GetLangString(936, QStringLiteral("%1 is too large to open: %2 bytes, more than the limit of %3 bytes."))
        .arg(path, QString::number(length), QString::number(limit));
}

QString frameTooLarge(const QString &path, int width, int height, qint64 limit)
{
    // The limit counts pixels a frame, not bytes.
    return GetLangString(937, QStringLiteral("%1 is too large to open: its frames of %2 × %3 pixels are more than "
                                             "the limit of %4 pixels a frame."))
        .arg(path, QString::number(width), QString::number(height), QString::number(limit));
}

} // namespace ReaderMessages
