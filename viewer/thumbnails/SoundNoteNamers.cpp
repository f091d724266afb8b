/*
 * Gathers, once, the folder's SIT images by the upper-cased name of the note each header names; a
 * note is then tested only against images of its name, each read afresh.
 */
#include "viewer/thumbnails/SoundNoteNamers.h"

#include "imaging/imagefiles/BrowserSoundNotes.h"
#include "viewer/thumbnails/BrowserListing.h"

#include "platform/FileFacts.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int SitImages = 4; // the SIT entry of the browser's type list

} // namespace

SoundNoteNamers::SoundNoteNamers(QString folder) : m_folder(std::move(folder)) {}

void SoundNoteNamers::readFolder()
{
    // Set before listing, so a folder with no images is still read only once.
    m_imagesByNote.emplace();
    const ListedNames names = BrowserListing::list(m_folder, SitImages);
    for (int i = 0; i < names.count(); ++i) {
        const QString image = QDir(m_folder).filePath(names.at(i));
        const QString note = BrowserSoundNotes::notePathOf(image);
        if (!note.isEmpty())
            (*m_imagesByNote)[QFileInfo(note).fileName().toUpper()].append(image);
    }
}

bool SoundNoteNamers::isNamed(const QString &notePath)
{
    if (!m_imagesByNote)
        readFolder();
    const QStringList images = m_imagesByNote->value(QFileInfo(notePath).fileName().toUpper());
    for (const QString &image : images) {
        // Compared as files, not as texts, since two paths may name one file.
        if (FileFacts::isSameFile(BrowserSoundNotes::notePathOf(image), notePath))
            return true;
    }
    return false;
}
