#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// palette.dta: 18 palettes of 256 colour values, each four bytes little-endian, red in
// the lowest byte; 18432 bytes, nothing before or between. Bytes beyond are ignored.
namespace PaletteFile {

constexpr int PaletteCount = 18;
constexpr int EntryCount = 256;
constexpr qint64 Size = PaletteCount * EntryCount * 4;

using Palettes = std::array<std::array<quint32, EntryCount>, PaletteCount>;

// The palettes of a file image; nothing when it is too short, with the reason.
std::optional<Palettes> decode(const QByteArray &bytes, QString *error = nullptr);
std::optional<Palettes> read(const QString &path, QString *error = nullptr);

} // namespace PaletteFile
