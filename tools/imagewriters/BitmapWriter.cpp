/*
 * Builds 8-bit palette BMP files from a BitmapFileSpec, in this order: file header, info header,
 * 256-entry palette, bottom-up pixel rows, then the spec's trailer. The result is handed whole to
 * WholeFileWriter. The helpers supply grey palettes, TXI words and calibration trailers, which
 * callers place in the spec.
 */
#include "tools/imagewriters/BitmapWriter.h"

#include "platform/WholeFileWriter.h"
#include "tools/imagewriters/FileOutput.h"

#include "common/BigEndian.h"

#include <cmath>

BitmapFileSpec::BitmapFileSpec()
    : palette(BitmapWriter::greyRamp())
{
}

uchar &BitmapFileSpec::indexAt(int x, int y)
{
    // Resizing on each call lets a caller set pixels without sizing indices first. x and y must
    // lie inside width and height.
    indices.resize(std::size_t(width) * std::size_t(height), 0);
    return indices[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

namespace BitmapWriter {

std::array<quint32, 256> greyRamp()
{
    std::array<quint32, 256> ramp{};
    for (quint32 i = 0; i < 256; ++i)
        ramp[i] = i | (i << 8) | (i << 16);
    return ramp;
}

std::array<quint32, 256> invertedGreyRamp()
{
    std::array<quint32, 256> ramp{};
    for (quint32 i = 0; i < 256; ++i) {
        const quint32 v = 255 - i;
        ramp[i] = v | (v << 8) | (v << 16);
    }
    return ramp;
}

std::int16_t txiWord(double celsius)
{
    const long tenths = std::lround(celsius * 10.0);
    // Example: 3300.0 °C gives 33000 tenths, which is written as 32767 − 33000 = −233.
    return std::int16_t(tenths > 32767 ? 32767 - tenths : tenths);
}

QByteArray calibrationTrailer(quint16 pixel2, quint16 pixel1, quint16 tenthsK2, quint16 tenthsK1, int length)
{
    // A length under 18 is raised to 18. Bytes 0 to 9, and any past 17, stay zero.
    QByteArray trailer(qMax(length, 18), '\0');
    auto *words = reinterpret_cast<uchar *>(trailer.data());
    WriteBigEndian16(words + 10, pixel2);
    WriteBigEndian16(words + 12, pixel1);
    WriteBigEndian16(words + 14, tenthsK2);
    WriteBigEndian16(words + 16, tenthsK1);
    return trailer;
}

QByteArray buildFile(const BitmapFileSpec &layout)
{
    // Each row is padded to a multiple of 4 bytes, so width 65 gives a stride of 68.
    const int stride = (layout.width + 3) / 4 * 4;
    // 14 + 40 + 1024 = 1078, so the pixels start right after the palette.
    const quint32 pixelOffset = 14 + 40 + 256 * 4;
    const quint32 pixelBytes = quint32(stride) * quint32(layout.height);
    QByteArray bytes;
    bytes.append("BM");
    // The stored file size includes the trailer.
    AppendLittleEndian32(bytes, pixelOffset + pixelBytes + quint32(layout.trailer.size()));
    AppendLittleEndian16(bytes, quint16(layout.reserved1));
    AppendLittleEndian16(bytes, quint16(layout.reserved2));
    AppendLittleEndian32(bytes, pixelOffset);
    // BITMAPINFOHEADER
    AppendLittleEndian32(bytes, 40);
    AppendLittleEndian32(bytes, quint32(layout.width));
    AppendLittleEndian32(bytes, quint32(layout.height)); // bottom-up
    AppendLittleEndian16(bytes, 1);
    AppendLittleEndian16(bytes, 8);
    AppendLittleEndian32(bytes, 0); // no compression
    AppendLittleEndian32(bytes, pixelBytes);
    AppendLittleEndian32(bytes, 3780); // 96 dpi
    AppendLittleEndian32(bytes, 3780);
    AppendLittleEndian32(bytes, 256);
    AppendLittleEndian32(bytes, 0);
    for (const quint32 colour : layout.palette) {
        bytes.append(char((colour >> 16) & 0xFF)); // blue
        bytes.append(char((colour >> 8) & 0xFF));
        bytes.append(char(colour & 0xFF));
        bytes.append('\0');
    }
    // Rows are stored bottom-up while indices hold the top row first, so y counts down.
    for (int y = layout.height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < layout.width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(layout.width) + std::size_t(x);
            row[x] = char(i < layout.indices.size() ? layout.indices[i] : 0);
        }
        bytes.append(row);
    }
    bytes.append(layout.trailer);
    return bytes;
}

bool writeFile(const QString &path, const BitmapFileSpec &layout, QString *error)
{
    return WholeFileWriter::writeWhole(path, buildFile(layout), error);
}

} // namespace BitmapWriter
