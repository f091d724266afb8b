#include "imaging/imagefiles/BitmapKinds.h"

#include "common/LangStrings.h"
#include "imaging/imagefiles/BitmapInfoHeader.h"
#include "imaging/imagefiles/ReaderMessages.h"

#include "platform/RegularFile.h"

#include <QFile>

namespace BitmapKinds {
namespace {

bool isGrey(quint32 colour)
{
    const quint32 red = colour & 0xFF;
    const quint32 green = (colour >> 8) & 0xFF;
    const quint32 blue = (colour >> 16) & 0xFF;
    return red == green && green == blue;
}

std::optional<CalibrationTrailer> readCalibration(QFile &file, qint64 trailerLength)
{
    const qint64 length = file.size();
    if (!CalibrationTrailer::trailerLengthFits(trailerLength, length))
        return std::nullopt;
    if (!file.seek(length - trailerLength))
        return std::nullopt;
    return CalibrationTrailer::parse(file.read(CalibrationTrailer::ReadLength));
}

// An uncompressed picture's rows must all lie inside the file, so that no picture is made
// of partial data and nothing is allocated for a size the file does not hold. A compressed
// picture has no such bound; its decoder checks what it reads.
bool pixelsFitFile(const BitmapFileHeader &header, QFile &file)
{
    const std::optional<BitmapInfoHeader> info = BitmapInfoHeader::parse(file.peek(BitmapInfoHeader::InfoSize));
    if (!info)
        return false;
    if (!info->isUncompressed())
        return true;
    const std::optional<qint64> pixels = info->pixelBytes();
    if (!pixels)
        return false;
    const qint64 rowsStart = header.bfOffBits != 0 ? qint64(header.bfOffBits)
                                                    : BitmapFileHeader::Size + qint64(info->headerSize);
    return rowsStart + *pixels <= file.size();
}

} // namespace

BitmapKindResult readFile(const QString &path, bool isTxiPath)
{
    BitmapKindResult result;
    RegularFile opened = RegularFile::open(path);
    QFile file;
    if (!opened.ok() || !opened.handTo(file)) {
        result.error = ReaderMessages::cannotOpen(path, opened);
        return result;
    }
    const std::optional<BitmapFileHeader> header = BitmapFileHeader::parse(file.read(BitmapFileHeader::Size));
    if (!header) {
        result.error = GetLangString(967, QStringLiteral("%1 is not a bitmap file.")).arg(path);
        return result;
    }
    if (!pixelsFitFile(*header, file)) {
        result.error = GetLangString(968, QStringLiteral("%1 is shorter than its bitmap header says.")).arg(path);
        return result;
    }
    BitmapKindData &bitmap = result.bitmap;
    bitmap.header = *header;
    // The "mm" mark is read whatever the extension: a TXI carrying it reads its trailer too,
    // though its temperatures still come from its range words.
    if (header->isCalibrated())
        bitmap.calibration = readCalibration(file, header->bfReserved2);
    if (isTxiPath) {
        bitmap.kind = BitmapKindData::Kind::Txi;
        bitmap.txiRange = TxiRange::fromWords(header->bfReserved1, header->bfReserved2);
    } else if (bitmap.calibration) {
        bitmap.kind = BitmapKindData::Kind::Calibrated;
    }
    result.ok = true;
    return result;
}

bool isOwnPaletteInverted(quint32 entry0, quint32 entry255)
{
    return isGrey(entry0) && isGrey(entry255) && entry0 > entry255;
}

} // namespace BitmapKinds
