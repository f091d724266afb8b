#include "viewer/thumbnails/BrowserListing.h"

#include "platform/FolderChangeWatch.h"
#include "platform/NativePath.h"
#include "viewer/thumbnails/ListingSorter.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool isPlainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
}

// hasOneOf for a name of plain ASCII, on its bytes, against the extensions in upper-case
// ASCII: such a name decodes to the same letters, and ASCII letters fold only into one
// another.
bool asciiNameHasOneOf(QByteArrayView name, const std::vector<QByteArray> &upperExtensions)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0)
        return false;
    const QByteArrayView extension = name.sliced(dot + 1);
    return std::any_of(upperExtensions.begin(), upperExtensions.end(), [&extension](const QByteArray &wanted) {
        return wanted.size() == extension.size()
               && std::equal(extension.begin(), extension.end(), wanted.begin(),
                             [](char c, char upper) { return asciiUpper(c) == upper; });
    });
}

// The names of the files in the open folder (links to files included) that have one of
// extensions, read straight from the directory: the entry's type is asked of the file system
// only when the directory does not tell it. Each name keeps the bytes the directory holds,
// valid UTF-8 or not (NativePath); a name of plain ASCII is matched and kept on its bytes,
// without a string of its own. followsLinks says whether an entry's type came from elsewhere
// (a link's target), which the folder's own watch does not see change.
ListingSorter fileNames(int folderDescriptor, const QStringList &extensions, bool &followsLinks)
{
    ListingSorter names;
    followsLinks = false;
    std::vector<QByteArray> upperExtensions;
    for (const QString &extension : extensions)
        upperExtensions.push_back(extension.toUpper().toLatin1());
    const int readable = ::dup(folderDescriptor);
    DIR *directory = readable < 0 ? nullptr : ::fdopendir(readable);
    if (!directory) {
        if (readable >= 0)
            ::close(readable);
        return names;
    }
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        const bool ascii = isPlainAscii(name);
        if (ascii && !asciiNameHasOneOf(name, upperExtensions))
            continue;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            followsLinks = true;
            struct stat facts {};
            isFile = ::fstatat(folderDescriptor, entry->d_name, &facts, 0) == 0 && S_ISREG(facts.st_mode);
        }
        if (!isFile)
            continue;
        if (ascii) {
            names.addAscii(name);
        } else if (const QString decoded = NativePath::decode(name); hasOneOf(decoded, extensions)) {
            names.add(decoded);
        }
    }
    ::closedir(directory);
    return names;
}

// The last listing made, kept while the kernel reports no change among its folder's entries:
// going back to a card dump of thousands, or listing it again for its page 1, does not read
// and sort the folder again.
struct KeptListing
{
    FolderChangeWatch watch;
    int typeIndex = -1;
    ListedNames names;
};

} // namespace

ListedNames list(const QString &folder, int typeIndex)
{
    // The folder stays open only while it is read: an open folder would keep a card from
    // being unmounted.
    const int descriptor = ::open(NativePath::encode(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    static QMutex keeping;
    static KeptListing kept;
    const QMutexLocker locked(&keeping);
    if (kept.typeIndex == typeIndex && kept.watch.unchanged(descriptor)) {
        ::close(descriptor);
        return kept.names;
    }
    kept.typeIndex = -1;
    const bool watched = kept.watch.watch(descriptor);
    bool followsLinks = false;
    // A card dump holds thousands of files: names are matched by their extension and sorted
    // here, without wildcard patterns or QDir's own sorting.
    ListedNames names = fileNames(descriptor, extensionsFor(typeIndex), followsLinks).sorted();
    ::close(descriptor);
    if (watched && !followsLinks) {
        kept.typeIndex = typeIndex;
        kept.names = names;
    } else {
        kept.watch.forget();
        kept.names = {};
    }
    return names;
}

} // namespace BrowserListing
