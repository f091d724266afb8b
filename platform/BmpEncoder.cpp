#include "platform/BmpEncoder.h"

#include "common/CpuFeatures.h"

#include <QtEndian>

#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace BmpEncoder {
namespace {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit pixels are read as blue, green, red, unused bytes");

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int HeadersSize = FileHeaderSize + InfoHeaderSize;
// Qt writes this resolution (72 dots per inch) for a picture that has none.
constexpr qint32 DefaultDotsPerMeter = 2834;

qsizetype bytesPerRow(int width)
{
    return (qsizetype(width) * 3 + 3) / 4 * 4;
}

void put16(uchar *&at, quint16 value)
{
    qToLittleEndian(value, at);
    at += 2;
}

void put32(uchar *&at, quint32 value)
{
    qToLittleEndian(value, at);
    at += 4;
}

void writeHeaders(const QImage &picture, quint32 imageBytes, uchar *at)
{
    *at++ = 'B';
    *at++ = 'M';
    put32(at, quint32(HeadersSize) + imageBytes);
    put32(at, 0); // reserved
    put32(at, HeadersSize);
    put32(at, InfoHeaderSize);
    put32(at, quint32(picture.width()));
    put32(at, quint32(picture.height()));
    put16(at, 1); // planes
    put16(at, 24); // bits a pixel
    put32(at, 0); // not compressed
    put32(at, imageBytes);
    put32(at, quint32(picture.dotsPerMeterX() ? picture.dotsPerMeterX() : DefaultDotsPerMeter));
    put32(at, quint32(picture.dotsPerMeterY() ? picture.dotsPerMeterY() : DefaultDotsPerMeter));
    put32(at, 0); // colours used
    put32(at, 0); // colours important
}

// Blue, green and red of each pixel, its fourth byte left out. Returns how many pixels it
// took; the rest go the plain way.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int packRowAvx2(const QRgb *pixels, int count, uchar *target)
{
    const __m128i threeOfFour = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    // Sixteen bytes are stored for twelve, so a step is taken only where the four bytes beyond
    // its pixels are still the row's own, written again by the next step or the plain way.
    for (; x + 6 <= count; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + x));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + 3 * x), _mm_shuffle_epi8(four, threeOfFour));
    }
    return x;
}
#endif

void packRow(const QRgb *pixels, int count, uchar *target)
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (CpuFeatures::hasAvx2())
        x = packRowAvx2(pixels, count, target);
#endif
    for (; x < count; ++x) {
        target[3 * x] = uchar(qBlue(pixels[x]));
        target[3 * x + 1] = uchar(qGreen(pixels[x]));
        target[3 * x + 2] = uchar(qRed(pixels[x]));
    }
}

} // namespace

bool takes(const QImage &picture)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        return false;
    const qint64 imageBytes = qint64(bytesPerRow(picture.width())) * picture.height();
    return imageBytes <= std::numeric_limits<qint32>::max() - HeadersSize;
}

QByteArray encode(const QImage &picture)
{
    if (!takes(picture))
        return {};
    const qsizetype rowBytes = bytesPerRow(picture.width());
    const qsizetype imageBytes = rowBytes * picture.height();
    QByteArray bytes(HeadersSize + imageBytes, Qt::Uninitialized);
    auto *file = reinterpret_cast<uchar *>(bytes.data());
    writeHeaders(picture, quint32(imageBytes), file);
    const qsizetype pixelBytes = qsizetype(picture.width()) * 3;
    uchar *row = file + HeadersSize;
    for (int y = picture.height() - 1; y >= 0; --y, row += rowBytes) {
        packRow(reinterpret_cast<const QRgb *>(picture.constScanLine(y)), picture.width(), row);
        std::memset(row + pixelBytes, 0, std::size_t(rowBytes - pixelBytes));
    }
    return bytes;
}

} // namespace BmpEncoder
