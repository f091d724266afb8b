#include "viewer/thumbnails/FileTransfer.h"

#include "common/LangStrings.h"
#include "common/PlatformMessage.h"
#include "imaging/imagefiles/BrowserSoundNotes.h"
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SoundEmbedding.h"
#include "imaging/imagefiles/SoundNoteConversion.h"
#include "imaging/state/SitHeader.h"
#include "viewer/thumbnails/SoundNoteNamers.h"

#include "platform/FileFacts.h"
#include "platform/NameEntry.h"
#include "platform/NativePath.h"
#include "platform/PartialFiles.h"
#include "platform/RegularFile.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include <sys/stat.h>

namespace FileTransfer {
namespace {

constexpr qint64 ChunkSize = qint64(1) << 20;

// A copy writes through a link at its target, as every write of the suite does; a move
// replaces the name itself, as moving a file does, so that a link there never leads the
// move's copy onto another file.
enum class Placement { ThroughLinks, InPlaceOfName };

Outcome failed(const QString &error)
{
    Outcome outcome;
    outcome.error = error;
    return outcome;
}

QString changedText()
{
    return GetLangString(705, QStringLiteral("The file has changed since it was opened."));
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

// Opens the chosen image into from while it is still the file chosen; the reason otherwise.
QString openChosen(const ChosenFile &source, QFile &from, qint64 *size)
{
    RegularFile opened = RegularFile::open(source.path);
    if (!opened.ok())
        return opened.errorText();
    if (!source.file || opened.identity() != *source.file)
        return changedText();
    *size = opened.size();
    return opened.handTo(from) ? QString() : FileFacts::systemReason(EBADF);
}

// The image with its sound note appended, or nothing when the note does not convert or the
// image cannot take it.
std::optional<QByteArray> withNote(QFile &from, qint64 size, const QByteArray &note)
{
    if (size > ImageFileRewrite::MaximumLength)
        return std::nullopt;
    const QByteArray image = from.readAll();
    if (image.size() != size)
        return std::nullopt;
    const quint32 rate = BrowserSoundNotes::embeddingRate(QByteArrayView(image).first(
        std::min<qsizetype>(image.size(), SitHeader::Size)));
    const std::optional<QByteArray> wave = SoundNoteConversion::toWaveAtRate(note, rate);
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

// A name beside target that nothing holds, for a move's copy before it takes the target's
// name; a partial file's, so that one a killed program left behind may be cleaned up.
QString freshNameBeside(const QString &target)
{
    const QString folder = target.left(target.lastIndexOf(QLatin1Char('/')) + 1);
    std::random_device random;
    QString name;
    do
        name = folder + QString::fromLatin1(PartialFiles::nameFor("move", unsigned(random())));
    while (NameEntry::of(name));
    return name;
}

bool renameOver(const QString &from, const QString &to, QString *error)
{
    if (std::rename(NativePath::encode(from).constData(), NativePath::encode(to).constData()) == 0)
        return true;
    *error = FileFacts::systemReason(errno);
    std::remove(NativePath::encode(from).constData());
    return false;
}

Outcome writeCopy(QFile &from, const QString &source, const QString &target, const std::optional<QByteArray> &bytes,
                  Placement placement)
{
    const QString written = placement == Placement::ThroughLinks ? target : freshNameBeside(target);
    WholeFileWriter to(written);
    if (!to.begin(copyPermissions(source)))
        return failed(to.errorText());
    const bool whole = bytes ? to.write(*bytes) : writeChunks(from, to);
    if (!whole)
        return failed(from.error() != QFileDevice::NoError ? from.errorString() : to.errorText());
    // Only a copy that is whole on the disk under its name lets a move delete its source.
    bool committed = false;
    if (placement == Placement::ThroughLinks) {
        committed = to.commit();
    } else {
        QString error;
        if (!to.putInPlace())
            return failed(to.errorText());
        if (!renameOver(written, target, &error))
            return failed(error);
        committed = to.confirm();
    }
    if (!committed && to.failure() != WholeFileWriter::Failure::NotConfirmed)
        return failed(to.errorText());
    Outcome outcome;
    outcome.ok = true;
    outcome.noteEmbedded = bytes.has_value();
    if (!committed)
        outcome.notConfirmed = to.errorText();
    return outcome;
}

// Why source cannot be copied to target, or an empty text. A move replaces a link at the
// target whatever it leads to.
QString copyRefusal(const QString &source, const QString &target, Placement placement)
{
    if (!FileFacts::isFile(source))
        return GetLangString(988, QStringLiteral("The source file does not exist."));
    if (FileFacts::isSameFile(source, target))
        return GetLangString(989, QStringLiteral("Source and target are the same file."));
    if (placement == Placement::InPlaceOfName && FileFacts::isLink(target))
        return {};
    if (FileFacts::isFolder(target))
        return PlatformText(PlatformMessage::FolderInPlace);
    if (FileFacts::exists(target) && !FileFacts::isFile(target))
        return GetLangString(990, QStringLiteral("The target is not a file."));
    if (FileFacts::isReadOnly(target))
        return GetLangString(991, QStringLiteral("The target file is read-only."));
    return {};
}

using SeparateNote = BrowserSoundNotes::SeparateNote;

Outcome copyInto(const ChosenFile &source, const QString &target, const std::optional<SeparateNote> &note,
                 Placement placement)
{
    QFile from;
    qint64 size = 0;
    const QString refusal = openChosen(source, from, &size);
    if (!refusal.isEmpty())
        return failed(refusal);
    std::optional<QByteArray> bytes;
    if (note) {
        bytes = withNote(from, size, note->record);
        if (!bytes)
            from.seek(0);
    }
    Outcome outcome = writeCopy(from, source.path, target, bytes, placement);
    if (outcome.ok && note && !outcome.noteEmbedded)
        outcome.noteLeft = note->path;
    return outcome;
}

// Removes the name while it holds the file; the reason otherwise.
bool removeEntry(const QString &path, const FileIdentity &file, QString *error)
{
    int code = 0;
    switch (NameEntry::removeIfStill(path, file, &code)) {
    case NameEntry::Removal::Removed:
        return true;
    case NameEntry::Removal::Changed:
        *error = changedText();
        return false;
    case NameEntry::Removal::Failed:
        break;
    }
    *error = FileFacts::systemReason(code);
    return false;
}

bool removeChosen(const ChosenFile &chosen, QString *error)
{
    if (!chosen.nameUnchanged()) {
        *error = changedText();
        return false;
    }
    return removeEntry(chosen.path, chosen.entry->file, error);
}

// A link is no image with marks or a note of its own: only its end has them.
bool isReadOnlyImage(const QString &path)
{
    return !FileFacts::isLink(path) && FileFacts::isReadOnly(path);
}

enum class NoteFate { Gone, KeptForAnother, Stays };

// The separate note of an image that went, once the image is gone: deleted when no other
// image of the folder names it and it is still the file found as the image's note. Why it
// stays, when it cannot go, in *why.
NoteFate removeNoteOfGoneImage(const SeparateNote &note, const QString &imagePath, SoundNoteNamers *namers, QString *why)
{
    std::optional<SoundNoteNamers> ofFolder;
    if (!namers)
        namers = &ofFolder.emplace(QFileInfo(imagePath).path());
    if (namers->isNamed(note.path))
        return NoteFate::KeptForAnother;
    if (FileFacts::isReadOnly(note.path)) {
        *why = GetLangString(993, QStringLiteral("The sound note %1 is read-only."))
                   .arg(QFileInfo(note.path).fileName());
        return NoteFate::Stays;
    }
    QString error;
    if (removeEntry(note.path, note.file, &error))
        return NoteFate::Gone;
    *why = QFileInfo(note.path).fileName() + QStringLiteral(": ") + error;
    return NoteFate::Stays;
}

void tellNoteFate(const SeparateNote &note, const QString &imagePath, SoundNoteNamers *namers, Outcome &outcome)
{
    QString why;
    switch (removeNoteOfGoneImage(note, imagePath, namers, &why)) {
    case NoteFate::Gone:
        break;
    case NoteFate::KeptForAnother:
        outcome.noteKept = note.path;
        break;
    case NoteFate::Stays:
        outcome.noteLeft = note.path;
        outcome.noteLeftReason = why;
        break;
    }
}

} // namespace

bool same(const QString &a, const QString &b)
{
    return FileFacts::isSameFile(a, b);
}

QString soundNoteOf(const QString &imagePath)
{
    const std::optional<SeparateNote> note = BrowserSoundNotes::separateNoteOf(imagePath);
    return note ? note->path : QString();
}

QList<FileIdentity> filesOfSelection(const QList<ChosenFile> &selection)
{
    QList<FileIdentity> files;
    for (const ChosenFile &chosen : selection) {
        if (chosen.file)
            files << *chosen.file;
        if (!FileFacts::hasExtension(chosen.path, QStringLiteral("SIT")))
            continue;
        if (const std::optional<FileIdentity> named = FileFacts::identity(BrowserSoundNotes::notePathOf(chosen.path)))
            files << *named;
    }
    return files;
}

Outcome copy(const ChosenFile &source, const QString &target, const QList<FileIdentity> &selection)
{
    const QString refusal = copyRefusal(source.path, target, Placement::ThroughLinks);
    if (!refusal.isEmpty())
        return failed(refusal);
    const std::optional<FileIdentity> end = FileFacts::identity(target);
    if (end && selection.contains(*end))
        return failed(GetLangString(483, QStringLiteral("The target leads to a file of the selection or to the sound "
                                                        "note of one of its images.")));
    return copyInto(source, target, BrowserSoundNotes::separateNoteOf(source.path), Placement::ThroughLinks);
}

Outcome copy(const QString &source, const QString &target)
{
    return copy(ChosenFile::asNow(source), target);
}

Outcome transfer(const ChosenFile &source, const QString &target, SoundNoteNamers *namers)
{
    // Refused before copying, so that a move that cannot finish leaves no second image.
    if (isReadOnlyImage(source.path))
        return failed(GetLangString(992, QStringLiteral("The source file is read-only.")));
    const QString refusal = copyRefusal(source.path, target, Placement::InPlaceOfName);
    if (!refusal.isEmpty())
        return failed(refusal);
    if (!source.nameUnchanged())
        return failed(changedText());
    // A link's note is its image's, which stays: the copy carries it all the same.
    const bool link = FileFacts::isLink(source.path);
    const std::optional<SeparateNote> note = BrowserSoundNotes::separateNoteOf(source.path);
    Outcome outcome = copyInto(source, target, note, Placement::InPlaceOfName);
    if (!outcome.ok || !outcome.notConfirmed.isEmpty())
        return outcome;
    QString error;
    if (!removeChosen(source, &error)) {
        Outcome stands = failed(error);
        stands.copyStands = true;
        return stands;
    }
    // The note lives on in the copy; one that cannot go stays beside where the image was.
    if (note && outcome.noteEmbedded && !link)
        tellNoteFate(*note, source.path, namers, outcome);
    return outcome;
}

Outcome transfer(const QString &source, const QString &target, SoundNoteNamers *namers)
{
    return transfer(ChosenFile::asNow(source), target, namers);
}

Outcome remove(const ChosenFile &image, SoundNoteNamers *namers)
{
    if (!FileFacts::isFile(image.path))
        return failed(GetLangString(702, QStringLiteral("The file does not exist.")));
    if (isReadOnlyImage(image.path))
        return failed(GetLangString(703, QStringLiteral("The file is read-only.")));
    // A link goes as a link: the note its header names is its image's.
    const std::optional<SeparateNote> note =
        FileFacts::isLink(image.path) ? std::nullopt : BrowserSoundNotes::separateNoteOf(image.path);
    QString error;
    if (!removeChosen(image, &error))
        return failed(error);
    Outcome outcome;
    outcome.ok = true;
    if (note)
        tellNoteFate(*note, image.path, namers, outcome);
    return outcome;
}

Outcome remove(const QString &path, SoundNoteNamers *namers)
{
    return remove(ChosenFile::asNow(path), namers);
}

} // namespace FileTransfer
