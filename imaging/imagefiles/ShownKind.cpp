/*
 * Checks an image path's extension against a kind name, letting BIN images count as SIT.
 */
#include "imaging/imagefiles/ShownKind.h"

#include "platform/FileFacts.h"

#include <cstring>

bool IsShownAs(const QString &imagePath, const char *kind)
{
    if (FileFacts::hasExtension(imagePath, QString::fromLatin1(kind)))
        return true;
    return std::strcmp(kind, "SIT") == 0 && FileFacts::hasExtension(imagePath, QStringLiteral("BIN"));
}
