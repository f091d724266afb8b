/*
 * Builds TXI files: the shown picture encoded as a BMP, with the shown temperature range written
 * as two little-endian 16-bit words in the bitmap file header's reserved fields. headerWords
 * parses the scale texts, converts Fahrenheit to Celsius and scales the values to tenths.
 * wordOfTenths folds and rounds each value into a word, and fileBytes patches those words into the
 * encoded bytes.
 */
#include "viewer/imagefiles/TxiExport.h"

#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "common/TemperatureUnits.h"
#include "platform/PictureFile.h"
#include "viewer/imagefiles/BitmapFileHeader.h"

#include <QtEndian>

#include <cmath>
#include <limits>

namespace TxiExport {
namespace {

constexpr int FoldAbove = 32767;
// These are the BMP file header's bfReserved1 and bfReserved2, after the 2-byte type and the
// 4-byte size.
constexpr int Reserved1Offset = 6;
constexpr int Reserved2Offset = 8;

double tenthsCelsius(const QString &scaleText, bool fahrenheit)
{
    const double shown = ParseNumber(scaleText);
    // For example, "25.5" in Celsius gives 255.
    return (fahrenheit ? FToC(shown) : shown) * 10;
}

void putWord(QByteArray &bytes, int offset, std::optional<qint16> word)
{
    // A missing word leaves the encoder's bytes as they are.
    if (word)
        qToLittleEndian<qint16>(*word, bytes.data() + offset);
}

} // namespace

std::optional<qint16> wordOfTenths(double tenthsCelsius)
{
    if (!std::isfinite(tenthsCelsius))
        return std::nullopt;
    // For example, 32768 folds to -1 and 40000 folds to -7233. A value of -40000 is not folded and
    // then fails the range check.
    const double folded = tenthsCelsius > FoldAbove ? FoldAbove - tenthsCelsius : tenthsCelsius;
    const double rounded = RoundHalfEven(folded);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

TxiHeaderWords headerWords(const QString &scaleBottomText, const QString &scaleTopText, const QString &tempUnit)
{
    // Only exactly "F" counts as Fahrenheit; any other unit is read as Celsius.
    const bool fahrenheit = tempUnit == QLatin1String("F");
    TxiHeaderWords words;
    words.high = wordOfTenths(tenthsCelsius(scaleTopText, fahrenheit));
    words.low = wordOfTenths(tenthsCelsius(scaleBottomText, fahrenheit));
    return words;
}

std::optional<QByteArray> fileBytes(const QImage &picture, const TxiHeaderWords &words, QString *error)
{
    std::optional<QByteArray> bytes = PictureFile::encode(picture, PictureFile::BmpCode, 0, error);
    if (!bytes)
        return std::nullopt;
    // The size check makes sure bytes 6 to 9 exist before they are overwritten.
    if (bytes->size() < BitmapFileHeader::Size) {
        if (error)
            *error = QStringLiteral("The bitmap encoder wrote no file header");
        return std::nullopt;
    }
    putWord(*bytes, Reserved1Offset, words.low);
    putWord(*bytes, Reserved2Offset, words.high);
    return bytes;
}

} // namespace TxiExport
