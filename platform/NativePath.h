#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QFile;

// Paths as the file system names them. A Linux file name is bytes; one that is not valid
// UTF-8 keeps each byte that does not decode as a character of its own (U+DC80 to U+DCFF),
// so the text shows the name as best it can and turns back into the very same bytes for
// every access. Text that decodes cleanly is left exactly as Qt's own decoding gives it.
namespace NativePath {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView path);

// Whether the text holds bytes that are not valid UTF-8, which Qt's own file classes
// cannot reach.
bool holdsRawBytes(QStringView path);

// Opens the file read-only; for a name of raw bytes through the file system directly.
bool openForReading(QFile &file, const QString &path);

} // namespace NativePath
