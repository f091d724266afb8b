#pragma once

#include <QString>

class RegularFile;

// The messages of the readers for files they refuse before reading them, from Viewer's
// string table.
namespace ReaderMessages {

// path names a device, pipe or socket.
QString notRegularFile(const QString &path);
// path names a folder.
QString folderNotFile(const QString &path);
// path could not be read, for the system's reason why.
QString cannotRead(const QString &path, const QString &why);

// Why the file at path could not be opened for reading: a folder, device, pipe or socket is
// named as such, anything else gets the system's reason.
QString cannotOpen(const QString &path, const RegularFile &file);

// path is length bytes long, more than the limit any file of its kind may take.
QString tooLong(const QString &path, qint64 length, qint64 limit);

// A frame of width × height pixels is more than the limit of pixels one frame may hold.
QString frameTooLarge(const QString &path, int width, int height, qint64 limit);

} // namespace ReaderMessages
