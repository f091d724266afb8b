/*
 * Finds the places a folder choice starts from and the home folder that stands in for an unusable
 * one. home() tries HOME first and falls back to a lookup held in one shared static, which
 * setUserDatabaseHome can swap. list() calls home() and then adds the mounted volumes. Every place
 * goes through folderText, so each ends in "/", and placeHolding's prefix test then matches whole
 * path components only.
 */
#include "platform/FolderPlaces.h"

#include "platform/FileFacts.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QStorageInfo>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// Mounts of the system itself, never a place where images are kept.
bool isSystemMount(const QString &root)
{
    // "/run/media/..." is where removable volumes are mounted, so it is excepted below even though
    // it lies under "/run".
    static const QStringList systemRoots{"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var", "/tmp"};
    for (const QString &system : systemRoots) {
        if (root == system || root.startsWith(system + QLatin1Char('/')))
            return !(root.startsWith(QLatin1String("/run/media/")));
    }
    return false;
}

// Reads the home folder of the current user from the user database, or returns empty when the
// lookup fails or gives no folder.
QString systemUserDatabaseHome()
{
    // The system's advice on the entry's size, kept within reason.
    const long advised = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it gives no advice; the clamp turns that into 1024 and caps any
    // large advice at 1 MiB.
    std::vector<char> buffer(std::size_t(std::clamp(advised, 1024L, 1024L * 1024L)));
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return NativePath::decode(found->pw_dir);
}

// A function-local static, made on first use, holds the lookup that both home() and
// setUserDatabaseHome() share.
FolderPlaces::UserDatabaseHome &userDatabaseLookup()
{
    static FolderPlaces::UserDatabaseHome lookup = systemUserDatabaseHome;
    return lookup;
}

} // namespace

QString FolderPlaces::folderText(const QString &path)
{
    // cleanPath drops a trailing "/" and resolves ".." (so "/home/u/../v/" becomes "/home/v"),
    // leaves "/" as it is, and a relative path is first made absolute against the current folder.
    QString text = QDir::cleanPath(QDir(path).absolutePath());
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text;
}

FolderPlaces::Remembered FolderPlaces::check(const QString &remembered)
{
    if (remembered.isEmpty())
        return Remembered::None;
    if (!QDir::isAbsolutePath(remembered))
        return Remembered::Relative;
    if (FileFacts::isFolder(remembered))
        return Remembered::Usable;
    return FileFacts::exists(remembered) ? Remembered::NotAFolder : Remembered::Gone;
}

QString FolderPlaces::usableOrHome(const QString &remembered)
{
    return check(remembered) == Remembered::Usable ? remembered : home();
}

QString FolderPlaces::home()
{
    const auto homeFolder = [](const QString &candidate) {
        // An empty, gone, relative or non-folder candidate gives empty, so the next source is
        // tried.
        const QString folder = check(candidate) == Remembered::Usable ? folderText(candidate) : QString();
        // "/" is refused as a home: a copy or download would then write into the root.
        return folder == QLatin1String("/") ? QString() : folder;
    };
    // The user database is asked only without a usable HOME: home() is asked at each look-up
    // of a setting, and the database may lie on the network.
    if (const QString folder = homeFolder(NativePath::decode(qgetenv("HOME"))); !folder.isEmpty())
        return folder;
    return homeFolder(userDatabaseLookup()());
}

FolderPlaces::UserDatabaseHome FolderPlaces::setUserDatabaseHome(UserDatabaseHome lookup)
{
    // The current lookup is moved out before the new one is assigned, so that it can be returned
    // to the caller.
    UserDatabaseHome replaced = std::move(userDatabaseLookup());
    // An empty std::function tests false, which restores the system lookup.
    userDatabaseLookup() = lookup ? std::move(lookup) : UserDatabaseHome(systemUserDatabaseHome);
    return replaced;
}

QStringList FolderPlaces::list()
{
    QStringList places{QStringLiteral("/")};
    // Home is put ahead of "/" so that it comes first.
    if (const QString folder = home(); !folder.isEmpty())
        places.prepend(folder);
    QStringList volumes;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || isSystemMount(volume.rootPath()))
            continue;
        volumes << folderText(volume.rootPath());
    }
    // Volumes are sorted as plain strings, not by FolderNameOrder.
    volumes.sort();
    for (const QString &volume : volumes) {
        // A volume equal to home or "/" is skipped: a root file system mounted at "/" is already
        // listed.
        if (!places.contains(volume))
            places << volume;
    }
    return places;
}

QString FolderPlaces::placeHolding(const QString &path, const QStringList &places)
{
    const QString folder = folderText(path);
    // "/" is the answer when no longer place matches, since it holds every absolute path.
    QString best = QStringLiteral("/");
    for (const QString &place : places) {
        // Places and folder both end in "/", so "/media/disk/" does not hold "/media/disk2/a/".
        // The longest match wins: with places "/", "/home/u/" and "/home/", the path "/home/u/x"
        // gives "/home/u/".
        if (folder.startsWith(place) && place.size() > best.size())
            best = place;
    }
    return best;
}
