#include "platform/SubfolderListing.h"

#include "platform/FolderNameOrder.h"
#include "platform/NativePath.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>

namespace SubfolderListing {
namespace {

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool leadsToFolder(int folderDescriptor, const dirent &entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    struct stat facts {};
    return ::fstatat(folderDescriptor, entry.d_name, &facts, 0) == 0 && S_ISDIR(facts.st_mode);
}

} // namespace

std::optional<QList<Subfolder>> read(const QByteArray &folder, const FolderNameOrder &order)
{
    // Open only while it is read: an open folder would keep a card from being unmounted.
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return std::nullopt;
    const int descriptor = ::dirfd(directory);
    QList<Subfolder> subfolders;
    errno = 0;
    while (const dirent *entry = ::readdir(directory)) {
        if (!isDotOrDotDot(entry->d_name) && leadsToFolder(descriptor, *entry)) {
            const QByteArray name(entry->d_name);
            subfolders.append({name, NativePath::decode(name)});
        }
        errno = 0;
    }
    // A card that fails half-way gives no listing rather than half of one.
    const bool whole = errno == 0;
    ::closedir(directory);
    if (!whole)
        return std::nullopt;
    std::sort(subfolders.begin(), subfolders.end(),
              [&order](const Subfolder &first, const Subfolder &second) { return order(first.text, second.text); });
    return subfolders;
}

} // namespace SubfolderListing
