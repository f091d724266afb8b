#include "viewer/thumbnails/BrowserListing.h"

#include "platform/NativePath.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace BrowserListing {

QStringList extensionsFor(int typeIndex)
{
    static const std::array<QStringList, TypeCount> extensions = {
        QStringList{QStringLiteral("BMP"), QStringLiteral("TIF"), QStringLiteral("JPG"), QStringLiteral("TXI"),
                    QStringLiteral("TMP"), QStringLiteral("SIT"), QStringLiteral("RTI")},
        QStringList{QStringLiteral("BMP")}, QStringList{QStringLiteral("TIF")}, QStringList{QStringLiteral("JPG")},
        QStringList{QStringLiteral("SIT")}, QStringList{QStringLiteral("TXI")}, QStringList{QStringLiteral("TMP")},
        QStringList{QStringLiteral("RTI")}};
    return extensions[std::size_t(typeIndex >= 0 && typeIndex < TypeCount ? typeIndex : AllImages)];
}

namespace {

bool hasOneOf(const QString &name, const QStringList &extensions)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QStringView extension = QStringView(name).sliced(dot + 1);
    for (const QString &wanted : extensions) {
        if (extension.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The names of the files in folder (links to files included), read straight from the
// directory: the entry's type is asked of the file system only when the directory does not
// tell it. Each name keeps the bytes the directory holds, valid UTF-8 or not (NativePath).
QStringList fileNames(const QString &folder)
{
    QStringList names;
    const QByteArray path = NativePath::encode(folder);
    DIR *directory = ::opendir(path.constData());
    if (!directory)
        return names;
    while (const dirent *entry = ::readdir(directory)) {
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat facts {};
            const QByteArray entryPath = path + '/' + entry->d_name;
            isFile = ::stat(entryPath.constData(), &facts) == 0 && S_ISREG(facts.st_mode);
        }
        if (isFile && entry->d_name[0] != '.')
            names << NativePath::decode(entry->d_name);
    }
    ::closedir(directory);
    return names;
}

} // namespace

QStringList list(const QString &folder, int typeIndex)
{
    // A card dump holds thousands of files: names are matched by their extension and sorted
    // here, without wildcard patterns or QDir's own sorting.
    const QStringList extensions = extensionsFor(typeIndex);
    QStringList names;
    for (const QString &name : fileNames(folder)) {
        if (hasOneOf(name, extensions))
            names << name;
    }
    // Each name is folded once; comparing folded names is what sorting thousands needs.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (QString &name : names)
        keyed.emplace_back(name.toCaseFolded(), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto &[folded, name] : keyed)
        names << std::move(name);
    return names;
}

} // namespace BrowserListing
