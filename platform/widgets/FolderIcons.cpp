/*
 * Hands folders to the base provider for icon and type name; any other entry gets an empty icon
 * and the type name "File".
 */
#include "platform/widgets/FolderIcons.h"

#include <QFileInfo>

QIcon FolderIcons::icon(IconType type) const
{
    return QAbstractFileIconProvider::icon(type);
}

QIcon FolderIcons::icon(const QFileInfo &info) const
{
    return info.isDir() ? QAbstractFileIconProvider::icon(info) : QIcon();
}

QString FolderIcons::type(const QFileInfo &info) const
{
    return info.isDir() ? QAbstractFileIconProvider::type(info) : QStringLiteral("File");
}
