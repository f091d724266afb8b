#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class FolderNameOrder;

// One subfolder as its folder lists it: the name's own bytes and its text (NativePath).
struct Subfolder
{
    QByteArray name;
    QString text;

    // Hidden by the desktop's rule: the name starts with a dot.
    bool isHidden() const { return name.startsWith('.'); }
};

// The subfolders of a folder, read as a plain program lists a folder: the kind of each entry
// comes with the listing itself, and only an entry whose kind the file system leaves open, or
// a link (which may lead to a folder), is looked at on its own. The files of a card dump of
// thousands of images thus cost no more than their place in the listing.
namespace SubfolderListing {

// The subfolders of folder (links to folders included, "." and ".." left out) in order;
// none when the folder cannot be read.
std::optional<QList<Subfolder>> read(const QByteArray &folder, const FolderNameOrder &order);

} // namespace SubfolderListing
