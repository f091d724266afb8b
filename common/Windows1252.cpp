#include "common/Windows1252.h"

#include <QList>

#include <array>
#include <optional>

namespace {

// Bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1. The five bytes the code
// page leaves unassigned map to the control characters of the same value, so that
// they survive a round trip.
constexpr std::array<char16_t, 32> highControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t decodeByte(uchar byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return highControlRange[byte - 0x80];
    return byte;
}

// The byte that stands for the code point, if any.
std::optional<char> byteFor(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return char(codePoint);
    for (size_t i = 0; i < highControlRange.size(); ++i) {
        if (highControlRange[i] == codePoint)
            return char(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += QChar(decodeByte(uchar(byte)));
    return text;
}

QString DecodeFixedText(QByteArrayView field)
{
    // Written in place: header fields are decoded on every open, a character at a time.
    QString text(field.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : field) {
        if (byte != '\0')
            *out++ = QChar(decodeByte(uchar(byte)));
    }
    text.truncate(out - text.constData());
    return text;
}

QByteArray EncodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4())
        bytes += byteFor(codePoint).value_or('?');
    return bytes;
}

QString KeepWindows1252(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4()) {
        if (byteFor(codePoint))
            kept += QChar(char16_t(codePoint));
    }
    return kept;
}

QByteArray EncodeFixedText(const QString &text, qsizetype width)
{
    width = qMax<qsizetype>(width, 0);
    QByteArray bytes = EncodeWindows1252(text).left(width);
    bytes += QByteArray(width - bytes.size(), '\0');
    return bytes;
}
