/*
 * Records a path's name entry and file identity at one moment.
 */
#include "viewer/thumbnails/ChosenFile.h"

#include "platform/FileFacts.h"

ChosenFile ChosenFile::asNow(const QString &path)
{
    return {path, NameEntry::of(path), FileFacts::identity(path)};
}
