#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A small ("2617 Image") TMP file: a 980-byte header of NUL-padded texts, 44 bytes of
// gap, then from byte 1024 207 rows of 256 bytes (the 256th column unused). Each byte b
// stands for level + (b − 128) × span / 8 °C.
struct Tmp2617FileSpec
{
    static constexpr int FileWidth = 256;
    static constexpr int Height = 207;

    QByteArray levelText = "25.0"; // up to 6 characters
    char spanCode = ';'; // "1" … "A"; ";" is a span of 10
    QByteArray emissivityText = "0.95"; // up to 4 characters
    QByteArray dateTime = "040305134509"; // YYMMDDHHMMSS
    QString comment; // up to 832 characters
    QString memo; // up to 20
    std::vector<uchar> pixels = std::vector<uchar>(std::size_t(FileWidth) * Height, 128); // row-major
    // The file is padded with zeros to this length (below 100000 for this kind), or cut to
    // it (for broken-file tests).
    qint64 length = 1024 + 256 * 207;

    uchar &pixelAt(int x, int y) { return pixels[std::size_t(y) * FileWidth + std::size_t(x)]; }
};

namespace Tmp2617Writer {
QByteArray buildFile(const Tmp2617FileSpec &layout);
bool writeFile(const QString &path, const Tmp2617FileSpec &layout, QString *error = nullptr);
} // namespace Tmp2617Writer
