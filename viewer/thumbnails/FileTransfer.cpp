#include "viewer/thumbnails/FileTransfer.h"

#include "common/LangStrings.h"
#include "common/PlatformMessage.h"
#include "imaging/imagefiles/BrowserSoundNotes.h"
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SoundEmbedding.h"
#include "imaging/imagefiles/SoundNoteFiles.h"
#include "imaging/state/SitHeader.h"
#include "viewer/thumbnails/SoundNoteNamers.h"

#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace FileTransfer {
namespace {

constexpr qint64 ChunkSize = qint64(1) << 20;

Outcome failed(const QString &error)
{
    Outcome outcome;
    outcome.error = error;
    return outcome;
}

// The copy never takes over a read-only mark: it is the user's new file.
QFileDevice::Permissions copyPermissions(const QString &source)
{
    QFile file;
    const QFileDevice::Permissions marks = NativePath::openForReading(file, source) ? file.permissions()
                                                                                     : QFileDevice::Permissions();
    return marks | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
           | QFileDevice::WriteUser;
}

// The source with its sound note appended, or nothing when the note does not convert or
// the image cannot take it.
std::optional<QByteArray> withNote(const QString &source, const QString &note)
{
    QFile file;
    if (FileFacts::size(source) > ImageFileRewrite::MaximumLength || !NativePath::openForReading(file, source))
        return std::nullopt;
    const QByteArray image = file.readAll();
    if (image.size() != file.size())
        return std::nullopt;
    const quint32 rate = BrowserSoundNotes::embeddingRate(QByteArrayView(image).first(
        std::min<qsizetype>(image.size(), SitHeader::Size)));
    const std::optional<QByteArray> wave = SoundNoteFiles::waveFromNoteAtRate(note, 0, rate);
    if (!wave)
        return std::nullopt;
    ImageFileRewrite::Failure failure = ImageFileRewrite::Failure::None;
    const QByteArray joined = SoundEmbedding::embedded(image, *wave, &failure);
    if (joined.isEmpty())
        return std::nullopt;
    return joined;
}

bool writeChunks(QFile &from, WholeFileWriter &to)
{
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(ChunkSize);
        if (chunk.isEmpty() && from.error() != QFileDevice::NoError)
            return false;
        if (!to.write(chunk))
            return false;
    }
    return from.error() == QFileDevice::NoError;
}

Outcome writeCopy(const QString &source, const QString &target, const std::optional<QByteArray> &bytes)
{
    QFile from;
    if (!bytes && !NativePath::openForReading(from, source))
        return failed(from.errorString());
    WholeFileWriter to(target);
    if (!to.begin(copyPermissions(source)))
        return failed(to.errorText());
    const bool written = bytes ? to.write(*bytes) : writeChunks(from, to);
    if (!written)
        return failed(from.error() != QFileDevice::NoError ? from.errorString() : to.errorText());
    // Only a copy that is whole on the disk under its name lets a move delete its source.
    const bool committed = to.commit();
    if (!committed && to.failure() != WholeFileWriter::Failure::NotConfirmed)
        return failed(to.errorText());
    Outcome outcome;
    outcome.ok = true;
    outcome.noteEmbedded = bytes.has_value();
    if (!committed)
        outcome.notConfirmed = to.errorText();
    return outcome;
}

bool removeFile(const QString &path, QString *error)
{
    if (::unlink(NativePath::encode(path).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// A link is no image with marks or a note of its own: only its end has them.
bool isReadOnlyImage(const QString &path)
{
    return !FileFacts::isLink(path) && FileFacts::isReadOnly(path);
}

// The separate note of an image that goes, once the image is gone: deleted when no other
// image of the folder names it. Why it stays, when it cannot go, in *why.
bool removeNoteOfGoneImage(const QString &note, const QString &imagePath, SoundNoteNamers *namers, QString *why)
{
    std::optional<SoundNoteNamers> ofFolder;
    if (!namers)
        namers = &ofFolder.emplace(QFileInfo(imagePath).path());
    if (namers->isNamed(note))
        return true;
    if (FileFacts::isReadOnly(note)) {
        *why = GetLangString(993, QStringLiteral("The sound note %1 is read-only.")).arg(QFileInfo(note).fileName());
        return false;
    }
    QString error;
    if (removeFile(note, &error))
        return true;
    *why = QFileInfo(note).fileName() + QStringLiteral(": ") + error;
    return false;
}

} // namespace

bool same(const QString &a, const QString &b)
{
    return FileFacts::isSameFile(a, b);
}

QString soundNoteOf(const QString &imagePath)
{
    if (!FileFacts::hasExtension(imagePath, QStringLiteral("SIT")))
        return {};
    const QString note = BrowserSoundNotes::notePath(imagePath, QFileInfo(imagePath).path());
    return FileFacts::isFile(note) ? note : QString();
}

Outcome copy(const QString &source, const QString &target)
{
    if (!FileFacts::isFile(source))
        return failed(GetLangString(988, QStringLiteral("The source file does not exist.")));
    if (same(source, target))
        return failed(GetLangString(989, QStringLiteral("Source and target are the same file.")));
    if (FileFacts::isFolder(target))
        return failed(PlatformText(PlatformMessage::FolderInPlace));
    if (FileFacts::exists(target) && !FileFacts::isFile(target))
        return failed(GetLangString(990, QStringLiteral("The target is not a file.")));
    if (FileFacts::isReadOnly(target))
        return failed(GetLangString(991, QStringLiteral("The target file is read-only.")));
    const QString note = soundNoteOf(source);
    const std::optional<QByteArray> bytes = note.isEmpty() ? std::nullopt : withNote(source, note);
    Outcome outcome = writeCopy(source, target, bytes);
    if (outcome.ok && !note.isEmpty() && !outcome.noteEmbedded)
        outcome.noteLeft = note;
    return outcome;
}

Outcome transfer(const QString &source, const QString &target, SoundNoteNamers *namers)
{
    // Refused before copying, so that a move that cannot finish leaves no second image.
    if (isReadOnlyImage(source))
        return failed(GetLangString(992, QStringLiteral("The source file is read-only.")));
    // A link's note is its image's, which stays.
    const QString note = FileFacts::isLink(source) ? QString() : soundNoteOf(source);
    Outcome outcome = copy(source, target);
    if (!outcome.ok || !outcome.notConfirmed.isEmpty())
        return outcome;
    QString error;
    if (!removeFile(source, &error)) {
        Outcome stands = failed(error);
        stands.copyStands = true;
        return stands;
    }
    // The note lives on in the copy; one that cannot go stays beside where the image was.
    if (note.isEmpty() || !outcome.noteEmbedded)
        return outcome;
    QString why;
    if (!removeNoteOfGoneImage(note, source, namers, &why))
        outcome.noteLeft = note;
    return outcome;
}

Outcome remove(const QString &path, SoundNoteNamers *namers)
{
    if (!FileFacts::isFile(path))
        return failed(GetLangString(702, QStringLiteral("The file does not exist.")));
    if (isReadOnlyImage(path))
        return failed(GetLangString(703, QStringLiteral("The file is read-only.")));
    // A link goes as a link: the note its header names is its image's.
    const QString note = FileFacts::isLink(path) ? QString() : soundNoteOf(path);
    QString error;
    if (!removeFile(path, &error))
        return failed(error);
    Outcome outcome;
    outcome.ok = true;
    if (!note.isEmpty() && !removeNoteOfGoneImage(note, path, namers, &outcome.noteLeftReason))
        outcome.noteLeft = note;
    return outcome;
}

} // namespace FileTransfer
