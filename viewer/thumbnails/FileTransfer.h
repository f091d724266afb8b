#pragma once

#include "viewer/thumbnails/ChosenFile.h"

#include "platform/FileIdentity.h"

#include <QList>
#include <QString>

class SoundNoteNamers;

// The browser's file commands on one image: copying it to the target folder, moving it
// there and deleting it. A SIT image of the older kind keeps its sound note in a separate
// file beside it; that note travels with the image, and goes with it only when no other
// image of the folder names it. Only a file that is a sound note as the camera writes them
// counts as a note: any other file a header names is left alone. A link's note is its
// image's, beside the image; the link is deleted as a link, and moved it arrives as a whole
// copy of its image, which stays with its note. Every copy is written to a temporary file
// beside the target, synced and renamed in, so a target name never holds half a file. A
// read-only file is refused, never made writable. An image is copied, moved and deleted only
// while it is the file the user chose, and a note deleted only while it is the file found
// as its image's. The folder an image is moved or deleted from is walked to once, by the rule
// for links in shared folders, and held: the image and its note are deleted in that very
// folder, whatever its path leads to meanwhile; likewise a copy lands in the folder its
// writer opened.
namespace FileTransfer {

// Whether the two paths name the same folder or file, as the file system sees it (links
// and other spellings included). False when either does not exist.
bool same(const QString &a, const QString &b);

// The separate sound-note file of a SIT image beside it, or an empty text when the image
// has none, carries its note inside, or the file named is not there or is no camera note.
QString soundNoteOf(const QString &imagePath);

// The files a copy of the chosen images must never write onto through a link at its target:
// the images themselves and the files their headers name as separate notes.
QList<FileIdentity> filesOfSelection(const QList<ChosenFile> &selection);

struct Outcome
{
    bool ok = false;
    QString error; // the reason, for the error messages, when not ok
    bool noteEmbedded = false;
    // The separate sound note that a copy or move could not save into the copy, or that a
    // move or delete could not delete, and that stays beside where the image was; empty when
    // none did. A note that another image still names is no note left.
    QString noteLeft;
    // Why the note left of a deleted or moved image could not be deleted.
    QString noteLeftReason;
    // The note of a deleted or moved image that stays because another image still names it.
    QString noteKept;
    // The system's reason when the copy is in place but its folder was not confirmed on disk;
    // a move then keeps its source. Empty when the copy was confirmed.
    QString notConfirmed;
    // A failed move whose copy is whole in the target, where it stays.
    bool copyStands = false;
};

// Copies source to target, replacing a target file that is there; a link at the target is
// written through, but never onto the source or one of the files of selection and of the
// source's own (see filesOfSelection), as found where the copy's writer lands; a folder or
// anything else but a file under the target's name is refused. The separate sound
// note of a SIT image is appended to the copy as a WAV when it converts; a note that does not
// convert leaves the image copied without it. A failed copy leaves an existing target as it
// was. The copy is writable whatever the source's marks.
Outcome copy(const ChosenFile &source, const QString &target, const QList<FileIdentity> &selection = {});
Outcome copy(const QString &source, const QString &target);

// Copies as copy does, but in place of the target's name itself (a link there is replaced,
// never written through), then deletes the source, and after it the embedded sound note
// unless an image of namers' folder (the source's, when none are given) still names it. A
// source that cannot be deleted fails the move; its complete copy stays in the target. A
// copy the system did not confirm on disk keeps the source (and its note) where it is.
Outcome transfer(const ChosenFile &source, const QString &target, SoundNoteNamers *namers = nullptr);
Outcome transfer(const QString &source, const QString &target, SoundNoteNamers *namers = nullptr);

// Deletes the image, and only after it its separate sound note, as transfer does. A note
// that cannot be deleted leaves the image deleted, the note named with the reason.
Outcome remove(const ChosenFile &image, SoundNoteNamers *namers = nullptr);
Outcome remove(const QString &path, SoundNoteNamers *namers = nullptr);

} // namespace FileTransfer
