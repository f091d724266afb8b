#include "viewer/thumbnails/BrowserListing.h"

#include "platform/FolderChangeWatch.h"
#include "platform/NativePath.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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
// valid UTF-8 or not (NativePath); a name of plain ASCII is matched before it is decoded.
// followsLinks says whether an entry's type came from elsewhere (a link's target), which
// the folder's own watch does not see change.
QStringList fileNames(int folderDescriptor, const QStringList &extensions, bool &followsLinks)
{
    QStringList names;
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
            names << QString::fromLatin1(name);
        } else if (QString decoded = NativePath::decode(name); hasOneOf(decoded, extensions)) {
            names << std::move(decoded);
        }
    }
    ::closedir(directory);
    return names;
}

// Appends the UTF-16 code unit as two bytes, high byte first: keys of such bytes compare
// (with memcmp) in the order QStringView gives their code units.
void appendUnit(std::string &keys, char16_t unit)
{
    keys.push_back(char(unit >> 8));
    keys.push_back(char(unit & 0xFF));
}

// The first eight bytes of key from start on, as a number that orders as the bytes do. The
// bytes past the key's end count as 0: no name holds the code unit 0, so a key that ends
// there still comes before every longer one that begins with it.
std::uint64_t bigEndianWord(std::string_view key, std::size_t start)
{
    std::uint64_t word = 0;
    for (std::size_t i = start; i < start + 8; ++i)
        word = (word << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return word;
}

// A name's place in the sort: its folded form's first eight code units as two numbers (four
// each), which settle nearly every comparison of a card dump's names without reaching into
// the buffer, and where its whole folded form lies in that buffer.
struct SortKey
{
    std::uint64_t firstUnits = 0;
    std::uint64_t nextUnits = 0;
    std::size_t start = 0;
    std::size_t length = 0;
    int index = 0;
};

// The names in the order of their case-folded forms, equal forms in the order of the names.
// Each name is folded once, into one buffer for all: a name of plain ASCII is folded here
// without a string of its own, which is what sorting a card dump of thousands needs.
QStringList sortedByFoldedName(QStringList names)
{
    std::string folded;
    folded.reserve(std::size_t(names.size()) * 24);
    std::vector<SortKey> keys;
    keys.reserve(std::size_t(names.size()));
    for (const QString &name : std::as_const(names)) {
        const std::size_t start = folded.size();
        const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            for (const QChar c : name) {
                const char16_t unit = c.unicode();
                appendUnit(folded, unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit);
            }
        } else {
            for (const QChar c : name.toCaseFolded())
                appendUnit(folded, c.unicode());
        }
        keys.push_back({0, 0, start, folded.size() - start, int(keys.size())});
    }
    for (SortKey &key : keys) {
        const std::string_view whole(folded.data() + key.start, key.length);
        key.firstUnits = bigEndianWord(whole, 0);
        key.nextUnits = bigEndianWord(whole, 8);
    }
    std::sort(keys.begin(), keys.end(), [&](const SortKey &a, const SortKey &b) {
        if (a.firstUnits != b.firstUnits)
            return a.firstUnits < b.firstUnits;
        if (a.nextUnits != b.nextUnits)
            return a.nextUnits < b.nextUnits;
        const std::string_view keyA(folded.data() + a.start, a.length);
        if (const int byKey = keyA.compare(std::string_view(folded.data() + b.start, b.length)); byKey != 0)
            return byKey < 0;
        return std::as_const(names)[a.index] < std::as_const(names)[b.index];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const SortKey &key : keys)
        sorted << std::move(names[key.index]);
    return sorted;
}

} // namespace

namespace {

// The last listing made, kept while the kernel reports no change among its folder's entries:
// going back to a card dump of thousands, or listing it again for its page 1, does not read
// and sort the folder again.
struct KeptListing
{
    FolderChangeWatch watch;
    int typeIndex = -1;
    QStringList names;
};

} // namespace

QStringList list(const QString &folder, int typeIndex)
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
    QStringList names = sortedByFoldedName(fileNames(descriptor, extensionsFor(typeIndex), followsLinks));
    ::close(descriptor);
    if (watched && !followsLinks) {
        kept.typeIndex = typeIndex;
        kept.names = names;
    } else {
        kept.watch.forget();
        kept.names.clear();
    }
    return names;
}

} // namespace BrowserListing
