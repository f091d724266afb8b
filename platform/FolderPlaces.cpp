#include "platform/FolderPlaces.h"

#include "platform/FileFacts.h"

#include <QDir>
#include <QStorageInfo>

namespace {

// Mounts of the system itself, never a place where images are kept.
bool isSystemMount(const QString &root)
{
    static const QStringList systemRoots{"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var", "/tmp"};
    for (const QString &system : systemRoots) {
        if (root == system || root.startsWith(system + QLatin1Char('/')))
            return !(root.startsWith(QLatin1String("/run/media/")));
    }
    return false;
}

} // namespace

QString FolderPlaces::folderText(const QString &path)
{
    QString text = QDir::cleanPath(QDir(path).absolutePath());
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text;
}

QString FolderPlaces::existingOrHome(const QString &remembered)
{
    return FileFacts::isFolder(remembered) ? remembered : folderText(QDir::homePath());
}

bool FolderPlaces::isGone(const QString &remembered)
{
    return !remembered.isEmpty() && !FileFacts::isFolder(remembered);
}

QStringList FolderPlaces::list()
{
    QStringList places{folderText(QDir::homePath()), QStringLiteral("/")};
    QStringList volumes;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || isSystemMount(volume.rootPath()))
            continue;
        volumes << folderText(volume.rootPath());
    }
    volumes.sort();
    for (const QString &volume : volumes) {
        if (!places.contains(volume))
            places << volume;
    }
    return places;
}

QString FolderPlaces::placeHolding(const QString &path, const QStringList &places)
{
    const QString folder = folderText(path);
    QString best = QStringLiteral("/");
    for (const QString &place : places) {
        if (folder.startsWith(place) && place.size() > best.size())
            best = place;
    }
    return best;
}
