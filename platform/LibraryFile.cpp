#include "platform/LibraryFile.h"

#include "common/PlatformMessage.h"
#include "common/SuiteFiles.h"
#include "platform/RegularFile.h"

namespace LibraryFile {

QString refusal(const QString &path)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok())
        return file.errorText();
    constexpr qint64 longest = SuiteFiles::ControlLibrary.longest;
    static_assert(SuiteFiles::TransportLibrary.longest == longest);
    if (file.size() > longest)
        return PlatformText(PlatformMessage::FileTooLong, {QString::number(file.size()), QString::number(longest)});
    return {};
}

} // namespace LibraryFile
