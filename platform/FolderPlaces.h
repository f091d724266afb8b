#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

    // The folder that stands in for a remembered folder that cannot be used, and that a
    // folder choice starts from when none is remembered: HOME while it names a folder, else
    // the home folder the user database gives. Never "/" (into which a copy or a download
    // would then write) nor a folder that is not there: empty when neither names one.
    // Ends in "/".
    static QString home();

    // Whether a remembered folder can be used as it stands, and why not.
    enum class Remembered {
        Usable,
        None,       // nothing remembered
        Gone,       // no longer there
        NotAFolder, // a file or something else, not a folder
        Relative,   // not a full path: it would name a folder below the one the program started in
    };
    static Remembered check(const QString &remembered);

    // The folder a folder list shows for a remembered one: itself while it is usable, else
    // home(), which is empty when the user has no home folder either.
    static QString usableOrHome(const QString &remembered);

    // Where home() asks the user database; tests put a lookup of their own in place
    // (ScopedHomeFolder). An empty lookup puts the system's back. Returns the one replaced.
    using UserDatabaseHome = std::function<QString()>;
    static UserDatabaseHome setUserDatabaseHome(UserDatabaseHome lookup);
};
