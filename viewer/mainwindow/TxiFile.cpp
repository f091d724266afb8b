/*
 * Writes the picture as a BMP file whose 14-byte file header carries the shown range in its two
 * reserved words. WordsFor turns the scale texts into tenths of a degree Celsius and then into
 * optional 16-bit words. Write encodes the bitmap, stores the words little-endian and writes the
 * file whole.
 */
#include "viewer/mainwindow/TxiFile.h"

#include "common/LangStrings.h"
#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "common/TemperatureUnits.h"
#include "platform/PictureBuffer.h"
#include "platform/PictureFile.h"

#include <QtEndian>

#include <cmath>

namespace TxiFile {
namespace {

constexpr int Reserved1Offset = 6;
constexpr int Reserved2Offset = 8;
constexpr int FileHeaderSize = 14;

std::optional<qint16> wordOf(double tenths)
{
    // Example: 40000 tenths becomes 32767 − 40000 = −7233. 70000 becomes −37233, which does not
    // fit, so no word is given.
    if (tenths > 32767)
        tenths = 32767 - tenths;
    const double rounded = RoundHalfEven(tenths);
    if (!std::isfinite(rounded) || rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return qint16(rounded);
}

double tenthsCelsius(const QString &scaleText, const QString &unit)
{
    const double value = ParseNumber(scaleText);
    // Any unit other than F is read as Celsius; for example, 25.3 in Celsius gives 253 tenths.
    return (unit == QLatin1String("F") ? FToC(value) : value) * 10;
}

void putWord(QByteArray &bytes, int offset, std::optional<qint16> word)
{
    if (word)
        qToLittleEndian<qint16>(*word, bytes.data() + offset);
}

} // namespace

Words WordsFor(const QString &scaleBottomText, const QString &scaleTopText, const QString &unit)
{
    Words words;
    words.high = wordOf(tenthsCelsius(scaleTopText, unit));
    words.low = wordOf(tenthsCelsius(scaleBottomText, unit));
    return words;
}

bool Write(const PictureBuffer &picture, const QString &path, const Words &words, QString *error,
           WholeFileWriter::Failure *failure)
{
    // Set first so that a failure to encode reports that no file was made.
    if (failure)
        *failure = WholeFileWriter::Failure::NotCreated;
    std::optional<QByteArray> bytes = PictureFile::encode(picture.PictureObject(), PictureFile::BmpCode, 0, error);
    if (!bytes)
        return false;
    if (bytes->size() < FileHeaderSize) {
        if (error)
            *error = GetLangString(956, QStringLiteral("The picture could not be encoded as a bitmap."));
        return false;
    }
    // Low goes into the first reserved word at offset 6 and high into the second at offset 8. An
    // empty word leaves its field as the encoder wrote it.
    putWord(*bytes, Reserved1Offset, words.low);
    putWord(*bytes, Reserved2Offset, words.high);
    return PictureFile::writeWhole(*bytes, path, error, failure);
}

} // namespace TxiFile
