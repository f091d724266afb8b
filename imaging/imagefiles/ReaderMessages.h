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

// path holds length bytes, fewer than the minimum that an image of its kind needs; kind and
// minimumKind name the kind in the message ("TMP", and "2617" for the small TMP kind).
QString incompleteImage(const QString &path, const QString &kind, qint64 length, const QString &minimumKind,
                        qint64 minimum);
// path holds length bytes, fewer than one BIN frame of frameSize bytes.
QString incompleteBin(const QString &path, qint64 length, qint64 frameSize);

// path is length bytes long, more than the limit any file of its kind may take.
QString tooLong(const QString &path, qint64 length, qint64 limit);

// A frame of width × height pixels is more than the limit of pixels one frame may hold.
QString frameTooLarge(const QString &path, int width, int height, qint64 limit);

} // namespace ReaderMessages
