/*
 * Reads the palette file: its first Size bytes hold PaletteCount palettes of EntryCount 32-bit
 * little-endian entries, stored palette after palette, and any bytes after them are ignored.
 */
#include "viewer/display/PaletteFile.h"

#include <QFile>
#include <QtEndian>

namespace PaletteFile {

std::optional<Palettes> decode(const QByteArray &bytes, QString *error)
{
    if (bytes.size() < Size) {
        if (error)
            *error = QStringLiteral("it holds %1 bytes instead of %2").arg(bytes.size()).arg(Size);
        return std::nullopt;
    }
    Palettes palettes{};
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (int p = 0; p < PaletteCount; ++p) {
        for (int e = 0; e < EntryCount; ++e)
            palettes[p][e] = qFromLittleEndian<quint32>(data + (p * EntryCount + e) * 4);
    }
    return palettes;
}

std::optional<Palettes> read(const QString &path, QString *error)
{
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("it is missing");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Only Size bytes are read, so a longer file still decodes and a shorter one is refused by
    // decode with its byte count.
    return decode(file.read(Size), error);
}

} // namespace PaletteFile
