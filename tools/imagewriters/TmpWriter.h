#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A large TMP image file as the cameras write it: a 1002-byte header laid out like a SIT
// header (big-endian, 16.16 fixed point), 22 bytes of gap, then from byte 1024 223 rows
// of 256 big-endian signed raw values (the 256th column unused).
struct TmpFileSpec
{
    static constexpr int FileWidth = 256;
    static constexpr int Height = 223;

    double lowerLimit = -20.0; // °C
    double upperLimit = 100.0;
    double level = 20.0; // T = level + sens × raw
    double sens = 0.05;
    double dispLevel = 25.0; // shown range: dispLevel ± 4 × dispSpan
    double dispSpan = 2.5;
    int emis100 = 95;
    QByteArray date = "070305"; // YYMMDD
    QByteArray time = "134509"; // HHMMSS
    QString comment; // up to 768 characters
    QString memo; // up to 20
    std::vector<std::int16_t> raw = std::vector<std::int16_t>(std::size_t(FileWidth) * Height, 0); // row-major
    // Padded with zeros to this length, or cut to it (for broken-file tests).
    std::optional<qint64> length;

    std::int16_t &rawAt(int x, int y) { return raw[std::size_t(y) * FileWidth + std::size_t(x)]; }
};

namespace TmpWriter {
constexpr qint64 CompleteLength = 1024 + 256 * 223 * 2; // 115200
QByteArray buildFile(const TmpFileSpec &layout);
bool writeFile(const QString &path, const TmpFileSpec &layout, QString *error = nullptr);
} // namespace TmpWriter
