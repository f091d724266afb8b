/*
 * Decodes one BIN raw frame. readFile reads exactly the frame's bytes, and readBytes turns each
 * 16-bit value into °C while tracking the frame's extremes.
 */
#include "imaging/imagefiles/BinFileReader.h"

#include "imaging/imagefiles/ReaderMessages.h"

#include "platform/RegularFile.h"

#include <QtEndian>

namespace BinFileReader {

float temperature(qint16 tenthsOfKelvin)
{
    // Example: 2982 tenths of a kelvin gives 298.2 − 273.2 = 25.0 °C.
    return float(tenthsOfKelvin / 10.0 - 273.2);
}

BinReadResult readBytes(QByteArrayView file, const QString &name)
{
    BinReadResult result;
    // A file shorter than one frame (153600 bytes) gives ok false and a message with its size and
    // the size needed.
    if (file.size() < FrameSize) {
        result.error = ReaderMessages::incompleteBin(name, file.size(), FrameSize);
        return result;
    }
    BinImageData &image = result.image;
    image.temps.resize(std::size_t(BinImageData::Width) * BinImageData::Height);
    for (std::size_t i = 0; i < image.temps.size(); ++i) {
        // Pixel i lies at byte 2 × i, row after row.
        const float t = temperature(qFromLittleEndian<qint16>(file.data() + 2 * i));
        image.temps[i] = t;
        if (t < image.dataMin)
            image.dataMin = t;
        if (t > image.dataMax)
            image.dataMax = t;
    }
    result.ok = true;
    return result;
}

BinReadResult readFile(const QString &path)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok()) {
        BinReadResult result;
        result.error = ReaderMessages::cannotOpen(path, file);
        return result;
    }
    // At most FrameSize bytes are read, so any trailing bytes are ignored; a shorter read is
    // caught by readBytes.
    return readBytes(file.readAt(0, FrameSize), path);
}

} // namespace BinFileReader
