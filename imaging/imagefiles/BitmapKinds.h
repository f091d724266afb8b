#pragma once

#include "imaging/imagefiles/BitmapFileHeader.h"
#include "imaging/imagefiles/CalibrationTrailer.h"
#include "imaging/imagefiles/TxiRange.h"

#include <QString>

#include <optional>

// What a bitmap file is besides its picture: a plain bitmap, a calibrated bitmap ("mm"
// with a sound calibration trailer) or a TXI file (its range in the reserved words).
struct BitmapKindData
{
    enum class Kind { Plain, Calibrated, Txi };

    Kind kind = Kind::Plain;
    BitmapFileHeader header;
    std::optional<CalibrationTrailer> calibration; // Calibrated, and a TXI marked "mm"
    TxiRange txiRange; // Txi
};

struct BitmapKindResult
{
    bool ok = false;
    QString error; // why the file cannot be opened, for the user
    BitmapKindData bitmap;
};

namespace BitmapKinds {

// Reads the header and, for an "mm" bitmap, the calibration trailer of the file at path.
// A TXI path is read as TXI whatever its reserved words hold (one marked "mm" also reads
// its trailer); an "mm" bitmap whose trailer does not hold a calibration is a plain bitmap. A file that does not start with
// "BM" is refused.
BitmapKindResult readFile(const QString &path, bool isTxiPath);

// Whether a picture's own palette runs from light to dark: both end entries grey (equal
// red, green and blue; colours as 0x00BBGGRR) and entry 0 the greater. A coloured palette
// is never taken for an inverted grey scale.
bool isOwnPaletteInverted(quint32 entry0, quint32 entry255);

} // namespace BitmapKinds
