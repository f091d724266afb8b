#pragma once

#include "common/SuiteFiles.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// palette.dta: 18 palettes of 256 colour values, each four bytes little-endian, red in
// the lowest byte; 18432 bytes, nothing before, between or after. read refuses a file of
// another length with the reason; decode takes the first 18432 bytes of what it is given.
// Each program reads its own palette.dta (SuiteFiles), whose bound is that length.
namespace PaletteFile {

constexpr int PaletteCount = 18;
constexpr int EntryCount = 256;
constexpr qint64 Size = PaletteCount * EntryCount * 4;
static_assert(Size == SuiteFiles::Palettes.longest && Size == SuiteFiles::CamfetchPalettes.longest);

using Palettes = std::array<std::array<quint32, EntryCount>, PaletteCount>;

// The palettes of a file image; nothing when it is too short, with the reason.
std::optional<Palettes> decode(const QByteArray &bytes, QString *error = nullptr);
// The palettes of the file at path, read as the program's palette.dta of the inventory.
std::optional<Palettes> read(const QString &path, const SuiteFiles::File &kind, QString *error = nullptr);

} // namespace PaletteFile
