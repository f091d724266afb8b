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
#include "platform/PathWalk.h"
#include "platform/RegularFile.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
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

QString sameFileText()
{
    return GetLangString(989, QStringLiteral("Source and target are the same file."));
}

// The folder the chosen name stands in, walked to once by the rule for links (the name's own
// link not followed) and held open: the chosen file is checked and deleted in that very
// folder, and its note beside it, whatever the folder's path leads to meanwhile.
struct ChosenPlace
{
    PathWalk::Descriptor folder;
    QByteArray name;
    bool link = false;
};

bool stillChosen(const ChosenPlace &place, const ChosenFile &chosen)
{
    return chosen.entry && NameEntry::in(place.folder.get(), place.name) == chosen.entry;
}

// The chosen name's place while the name there holds the very entry chosen; why not otherwise.
std::optional<ChosenPlace> placeOf(const ChosenFile &chosen, QString *why)
{
    PathWalk::Landing landing = PathWalk::toName(NativePath::encode(chosen.path).toStdString());
    if (!landing.reached()) {
        *why = WholeFileWriter::refusalOf(landing);
        return std::nullopt;
    }
    ChosenPlace place{std::move(landing.folder), QByteArray::fromStdString(landing.name)};
    if (!stillChosen(place, chosen)) {
        *why = changedText();
        return std::nullopt;
    }
    struct stat entry {};
    place.link = ::fstatat(place.folder.get(), place.name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
                 && S_ISLNK(entry.st_mode);
    return place;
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

// Why the copy must not replace what the writer landed on, once it has followed the target's
// links: the source itself, or one of the guarded files. Judged in the folder the copy is
// written into, so that a link re-pointed since any earlier look leads the copy nowhere else.
QString landingRefusal(const WholeFileWriter &to, const ChosenFile &source, const QList<FileIdentity> &guarded)
{
    const std::optional<struct stat> replaced = to.replacedFile();
    if (!replaced)
        return {};
    const FileIdentity landed{quint64(replaced->st_dev), quint64(replaced->st_ino)};
    if ((source.entry && landed == source.entry->file) || (source.file && landed == *source.file))
        return sameFileText();
    if (guarded.contains(landed))
        return GetLangString(483, QStringLiteral("The target leads to a file of the selection or to the sound note of "
                                                 "one of its images."));
    return {};
}

Outcome writeCopy(QFile &from, const ChosenFile &source, const QString &target, const std::optional<QByteArray> &bytes,
                  Placement placement, const QList<FileIdentity> &guarded)
{
    WholeFileWriter to(target);
    if (placement == Placement::InPlaceOfName)
        to.setTargetLink(WholeFileWriter::TargetLink::Replaced);
    if (!to.begin(copyPermissions(source.path)))
        return failed(to.errorText());
    const QString refusal = landingRefusal(to, source, guarded);
    if (!refusal.isEmpty())
        return failed(refusal);
    const bool whole = bytes ? to.write(*bytes) : writeChunks(from, to);
    if (!whole)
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

// Why source cannot be copied to target, or an empty text. A move replaces a link at the
// target whatever it leads to.
QString copyRefusal(const QString &source, const QString &target, Placement placement)
{
    if (!FileFacts::isFile(source))
        return GetLangString(988, QStringLiteral("The source file does not exist."));
    if (FileFacts::isSameFile(source, target))
        return sameFileText();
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
                 Placement placement, const QList<FileIdentity> &guarded = {})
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
    Outcome outcome = writeCopy(from, source, target, bytes, placement, guarded);
    if (outcome.ok && note && !outcome.noteEmbedded)
        outcome.noteLeft = note->path;
    return outcome;
}

// Removes the name from the folder while it holds the file; the reason otherwise.
bool removeEntry(int folder, const QByteArray &name, const FileIdentity &file, QString *error)
{
    int code = 0;
    switch (NameEntry::removeIfStill(folder, name, file, &code)) {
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

// Removes the chosen name from its place while it still holds the entry chosen, written or
// given other marks since included.
bool removeChosen(const ChosenPlace &place, const ChosenFile &chosen, QString *error)
{
    if (!stillChosen(place, chosen)) {
        *error = changedText();
        return false;
    }
    return removeEntry(place.folder.get(), place.name, chosen.entry->file, error);
}

// A link is no image with marks or a note of its own: only its end has them.
bool isReadOnlyImage(const QString &path)
{
    return !FileFacts::isLink(path) && FileFacts::isReadOnly(path);
}

enum class NoteFate { Gone, KeptForAnother, Stays };

// Whether the file called name in the folder is read-only, links followed.
bool isReadOnlyIn(int folder, const QByteArray &name)
{
    struct stat facts {};
    return ::fstatat(folder, name.constData(), &facts, 0) == 0 && FileFacts::isReadOnly(facts);
}

// The separate note of an image that went, once the image is gone: deleted from the image's
// place, where it was found beside the image, when no other image of the folder names it and
// it is still the file found as the image's note. Why it stays, when it cannot go, in *why.
NoteFate removeNoteOfGoneImage(const SeparateNote &note, const ChosenPlace &place, const QString &imagePath,
                               SoundNoteNamers *namers, QString *why)
{
    std::optional<SoundNoteNamers> ofFolder;
    if (!namers)
        namers = &ofFolder.emplace(QFileInfo(imagePath).path());
    if (namers->isNamed(note.path))
        return NoteFate::KeptForAnother;
    const QByteArray name = NativePath::encode(QFileInfo(note.path).fileName());
    if (isReadOnlyIn(place.folder.get(), name)) {
        *why = GetLangString(993, QStringLiteral("The sound note %1 is read-only."))
                   .arg(QFileInfo(note.path).fileName());
        return NoteFate::Stays;
    }
    QString error;
    if (removeEntry(place.folder.get(), name, note.file, &error))
        return NoteFate::Gone;
    *why = QFileInfo(note.path).fileName() + QStringLiteral(": ") + error;
    return NoteFate::Stays;
}

void tellNoteFate(const SeparateNote &note, const ChosenPlace &place, const QString &imagePath, SoundNoteNamers *namers,
                  Outcome &outcome)
{
    QString why;
    switch (removeNoteOfGoneImage(note, place, imagePath, namers, &why)) {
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
    return copyInto(source, target, BrowserSoundNotes::separateNoteOf(source.path), Placement::ThroughLinks,
                    selection + filesOfSelection({source}));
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
    QString refusal = copyRefusal(source.path, target, Placement::InPlaceOfName);
    if (!refusal.isEmpty())
        return failed(refusal);
    const std::optional<ChosenPlace> place = placeOf(source, &refusal);
    if (!place)
        return failed(refusal);
    // A link's note is its image's, which stays: the copy carries it all the same.
    const std::optional<SeparateNote> note = BrowserSoundNotes::separateNoteOf(source.path);
    Outcome outcome = copyInto(source, target, note, Placement::InPlaceOfName);
    if (!outcome.ok || !outcome.notConfirmed.isEmpty())
        return outcome;
    QString error;
    if (!removeChosen(*place, source, &error)) {
        Outcome stands = failed(error);
        stands.copyStands = true;
        return stands;
    }
    // The note lives on in the copy; one that cannot go stays beside where the image was.
    if (note && outcome.noteEmbedded && !place->link)
        tellNoteFate(*note, *place, source.path, namers, outcome);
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
    QString error;
    const std::optional<ChosenPlace> place = placeOf(image, &error);
    if (!place)
        return failed(error);
    // A link goes as a link: the note its header names is its image's.
    const std::optional<SeparateNote> note =
        place->link ? std::nullopt : BrowserSoundNotes::separateNoteOf(image.path);
    if (!removeChosen(*place, image, &error))
        return failed(error);
    Outcome outcome;
    outcome.ok = true;
    if (note)
        tellNoteFate(*note, *place, image.path, namers, outcome);
    return outcome;
}

Outcome remove(const QString &path, SoundNoteNamers *namers)
{
    return remove(ChosenFile::asNow(path), namers);
}

} // namespace FileTransfer
