#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <optional>

// The two range words of a TXI file's bitmap header (bfReserved1 low, bfReserved2 high),
// as the exports write them. A word that is missing stays as the bitmap encoder wrote it.
struct TxiHeaderWords
{
    std::optional<qint16> low;
    std::optional<qint16> high;
};

// Writing TXI files: a BMP of the shown picture whose header carries the shown range.
namespace TxiExport {

// A range end in tenths of a degree Celsius as its header word: a value above 32767 is
// folded into 32767 − value, then rounded to the nearest integer, halves to even. Nothing
// when the result does not fit 16 bits.
std::optional<qint16> wordOfTenths(double tenthsCelsius);

// The shown range's words from the scale texts, which hold it in the display unit ("C" or
// "F").
TxiHeaderWords headerWords(const QString &scaleBottomText, const QString &scaleTopText, const QString &tempUnit);

// The whole TXI file in memory: the picture encoded as a BMP with the words in its header.
std::optional<QByteArray> fileBytes(const QImage &picture, const TxiHeaderWords &words, QString *error);

} // namespace TxiExport
