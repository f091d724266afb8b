#pragma once

#include <QAbstractFileIconProvider>

// The icons and type names of a folder tree. A tree shows folders only, yet its model looks
// at every entry of an opened folder; the usual provider asks the MIME database about each
// file, which for a card dump of thousands of images costs more than listing them. Files
// here get no icon and a plain type name; folders keep the desktop's folder icon.
class FolderIcons : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
