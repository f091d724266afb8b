#pragma once

#include <QString>
#include <QStringList>

// The places a folder choice starts from, in place of a drive list: the user's home folder,
// the root "/" and the mounted volumes a user keeps files on. Every place ends in "/".
class FolderPlaces
{
public:
    // Home first, then "/", then the mounted volumes in path order; no duplicates.
    static QStringList list();

    // The longest place in places that holds path (whole path components only), or "/"
    // when none does. path need not exist.
    static QString placeHolding(const QString &path, const QStringList &places);

    // path as a folder text: cleaned, absolute, ending in "/".
    static QString folderText(const QString &path);

    // The folder a folder list shows for a remembered one: itself while it is a folder, else
    // the user's home folder; never "/", into which a copy or a download would then write.
    static QString existingOrHome(const QString &remembered);
    // A folder was remembered and is no longer there: the user is told that home is shown.
    static bool isGone(const QString &remembered);
};
