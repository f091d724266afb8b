/*
 * Refuses a path unless RegularFile opens it and its size is within the library's longest,
 * returning the reason as user text.
 */
#include "platform/LibraryFile.h"

#include "common/PlatformMessage.h"
#include "platform/RegularFile.h"

namespace LibraryFile {

QString refusal(const QString &path, const SuiteFiles::File &library)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok())
        return file.errorText();
    const qint64 longest = library.longest;
    // A file exactly as long as longest passes, and the refusal quotes both sizes.
    if (file.size() > longest)
        return PlatformText(PlatformMessage::FileTooLong, {QString::number(file.size()), QString::number(longest)});
    return {};
}

} // namespace LibraryFile
