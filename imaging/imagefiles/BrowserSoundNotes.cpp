/*
 * Finds, reads and converts the separate sound note of an older SIT image for the image browser.
 * The note's name comes from fixed fields of the SIT header, and the note is looked for in the
 * folder of the file the image path resolves to. A note is converted into one shared working WAV,
 * which embedSound then appends to the image that was read.
 */
#include "imaging/imagefiles/BrowserSoundNotes.h"

#include "imaging/imagefiles/CameraSoundNote.h"
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SitAttachments.h"
#include "imaging/imagefiles/SoundEmbedding.h"
#include "imaging/imagefiles/SoundNoteConversion.h"
#include "imaging/imagefiles/SoundNoteFiles.h"
#include "imaging/state/SitHeader.h"

#include "common/Windows1252.h"
#include "platform/FileFacts.h"
#include "platform/RegularFile.h"
#include "platform/ResolvedPath.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace BrowserSoundNotes {
namespace {

// From this format version on, a header names no separate note.
constexpr double FirstVersionWithoutName = 4.0;

// The header as read from the start of the file, a short file's missing bytes as zeros.
std::optional<QByteArray> headerOf(const QString &imagePath)
{
    // Padding a short read to SitHeader::Size keeps the fixed field offsets used later within the
    // bytes; an unreadable file gives nothing.
    std::optional<QByteArray> header = AttachmentFiles::readFrom(imagePath, 0, SitHeader::Size);
    if (header)
        *header = header->leftJustified(SitHeader::Size, '\0');
    return header;
}

// Versions 3.1 to 3.x with an id letter from "I" on keep the note behind the picture.
bool keepsNoteInside(QByteArrayView header, double version, qint64 fileLength)
{
    // All four must hold: a version from FirstRecordedRateVersion up to below 4.0, an id letter of
    // "I" or later, and a file longer than a plain one.
    const uchar idLetter = uchar(header[SitHeader::SoundVariantOffset]);
    return version >= SoundNoteConversion::FirstRecordedRateVersion && version < FirstVersionWithoutName
           && idLetter >= uchar('I') && fileLength > SitAttachments::PlainFileLength;
}

} // namespace

QString noteName(QByteArrayView header, qint64 fileLength)
{
    // A header too short to reach the extension field names nothing.
    if (header.size() < SitHeader::SoundKindOffset + SitHeader::SoundKindLength)
        return {};
    const double version = SoundNoteConversion::idVersionOfSeparateNote(header);
    if (keepsNoteInside(header, version, fileLength) || version >= FirstVersionWithoutName)
        return {};
    const QByteArrayView stem = header.sliced(SitHeader::SoundPosOffset, SitHeader::SoundPosLength);
    const QByteArrayView extension = header.sliced(SitHeader::SoundKindOffset, SitHeader::SoundKindLength);
    // A stem starting with a blank or a NUL byte means no note is named.
    if (stem[0] == ' ' || stem[0] == '\0')
        return {};
    // A WAV that the embedding appended to the image.
    if (extension.toByteArray().toUpper() == "WAV")
        return {};
    // Both parts are decoded as Windows-1252 with their trailing blanks kept; a result that is not
    // one plain file name is refused.
    const QString name = DecodeWindows1252(stem) + QLatin1Char('.') + DecodeWindows1252(extension);
    return FileFacts::isPlainName(name) ? name : QString();
}

QString notePath(const QString &imagePath, const QString &folder)
{
    const std::optional<QByteArray> header = headerOf(imagePath);
    if (!header)
        return {};
    const QString name = noteName(*header, FileFacts::size(imagePath));
    if (name.isEmpty())
        return {};
    const QString found = FileFacts::findInFolder(folder, name);
    // The folder/name fallback still gives a path when no file matches, so callers can tell "names
    // a note" from "names none".
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

QString notePathOf(const QString &imagePath)
{
    // folderOf follows the path to its target, so a link's note is looked for beside the file it
    // leads to.
    const QString folder = ResolvedPath::folderOf(imagePath);
    return folder.isEmpty() ? QString() : notePath(imagePath, folder);
}

std::optional<SeparateNote> separateNoteOf(const QString &imagePath)
{
    if (!FileFacts::hasExtension(imagePath, QStringLiteral("SIT")))
        return std::nullopt;
    const QString path = notePathOf(imagePath);
    if (path.isEmpty())
        return std::nullopt;
    const RegularFile file = RegularFile::open(path);
    // A note converts into a WAV no larger than an image may be.
    if (!file.ok() || file.size() > ImageFileRewrite::MaximumLength)
        return std::nullopt;
    QByteArray record = file.readAt(0, file.size());
    // A short read or a file that is not a whole camera note counts as no note.
    if (record.size() != file.size() || !CameraSoundNote::isWholeNote(record))
        return std::nullopt;
    return SeparateNote{path, file.identity(), std::move(record)};
}

quint32 embeddingRate(QByteArrayView header)
{
    // Old format versions are converted at OldCameraRate; 0 tells the conversion to use the note's
    // own rate.
    const bool oldCamera = SoundNoteConversion::isOldCamera(SoundNoteConversion::idVersionOfSeparateNote(header));
    return oldCamera ? SoundNoteConversion::OldCameraRate : 0;
}

QString workingWave()
{
    return AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::ThumbnailWave));
}

bool createWave(const QString &notePath, quint32 rate, AttachmentFiles::WriteFailure *notWritten)
{
    const QString output = workingWave();
    // Any earlier working WAV is removed first, and removed again on failure, so a stale WAV from
    // another note is never left.
    AttachmentFiles::removeWorkingFile(output);
    const std::optional<QByteArray> wave = SoundNoteFiles::waveFromNoteAtRate(notePath, 0, rate);
    if (wave && AttachmentFiles::writeFresh(output, *wave, notWritten))
        return true;
    AttachmentFiles::removeWorkingFile(output);
    return false;
}

bool embedSound(const QString &imagePath, const QString &notePath)
{
    // The conversion lets window messages through: the image written is the one read here.
    OpenedFile opened;
    // opened records which file was read, so the embedding rewrites that same file; the header is
    // padded as headerOf pads it.
    const std::optional<QByteArray> image = ImageFileRewrite::readWhole(imagePath, nullptr, &opened);
    if (!image || !createWave(notePath, embeddingRate(image->left(SitHeader::Size).leftJustified(SitHeader::Size, '\0'))))
        return false;
    return SoundEmbedding::embed(imagePath, opened, workingWave()).ok();
}

} // namespace BrowserSoundNotes
