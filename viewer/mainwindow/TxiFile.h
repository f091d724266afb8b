#pragma once

#include "platform/WholeFileWriter.h"

#include <QString>

#include <optional>

class PictureBuffer;

// A TXI file: a BMP file whose header's reserved words hold the shown range's low and high
// end in tenths of a degree Celsius, a value above 32767 folded into 32767 − value.
namespace TxiFile {

struct Words
{
    // Empty when the end does not fit 16 bits even folded: the field stays 0.
    std::optional<qint16> low;
    std::optional<qint16> high;
};

// The words for the shown range as the scale texts give it in the display unit.
Words WordsFor(const QString &scaleBottomText, const QString &scaleTopText, const QString &unit);

// Builds the BMP file of the picture in memory with the words in its header and writes it
// whole, beside the target first; an existing file is replaced only when all is written.
// *failure and *error as for PictureFile::writeWhole.
bool Write(const PictureBuffer &picture, const QString &path, const Words &words, QString *error,
           WholeFileWriter::Failure *failure = nullptr);

} // namespace TxiFile
