#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Which SIT images of one folder name a separate sound note in their headers. Two images may
// name one note: when one of them goes, the note stays while another still names it. The
// folder's headers are read once, when the first note is asked about; each image found then
// is read again when asked, so an image gone or changed since no longer counts.
class SoundNoteNamers
{
public:
    explicit SoundNoteNamers(QString folder);

    // Whether an image of the folder names the note, the file notePath, now.
    bool isNamed(const QString &notePath);

private:
    void readFolder();

    QString m_folder;
    // The images that named each note, by the note's name in upper case.
    std::optional<QHash<QString, QStringList>> m_imagesByNote;
};
