/*
 * Turns palette.dta bytes into 18 tables of 256 colour values. read checks the path, the opening
 * and the length against the inventory's bound, then hands the first Size bytes to decode. decode
 * refuses short input and unpacks the rest. Every failure answers nothing and, when error is
 * given, leaves the reason in it.
 */
#include "imaging/display/PaletteFile.h"

#include "common/PlatformMessage.h"
#include "platform/RegularFile.h"

#include <QtEndian>

namespace PaletteFile {

std::optional<Palettes> decode(const QByteArray &bytes, QString *error)
{
    // There are too few bytes for all 18 × 256 entries; a single byte gets the singular message.
    if (bytes.size() < Size) {
        if (error)
            *error = PlatformText(bytes.size() == 1 ? PlatformMessage::PaletteFileHoldsOneByte
                                                    : PlatformMessage::PaletteFileHoldsBytes,
                                  {QString::number(bytes.size()), QString::number(Size)});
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

std::optional<Palettes> read(const QString &path, const SuiteFiles::File &kind, QString *error)
{
    if (path.isEmpty()) {
        if (error)
            *error = PlatformText(PlatformMessage::PaletteFileMissing);
        return std::nullopt;
    }
    const RegularFile file = RegularFile::open(path);
    if (!file.ok()) {
        if (error)
            *error = file.errorText();
        return std::nullopt;
    }
    // Bytes beyond the palettes would be taken for nothing: such a file is no palette file.
    if (file.size() > kind.longest) {
        if (error)
            *error = PlatformText(PlatformMessage::FileTooLong,
                                  {QString::number(file.size()), QString::number(kind.longest)});
        return std::nullopt;
    }
    return decode(file.readAt(0, Size), error);
}

} // namespace PaletteFile
