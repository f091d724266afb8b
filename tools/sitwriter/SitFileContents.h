#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Everything a camera writes into a SIT image file, in the camera's own terms. Defaults
// describe a plain 320 × 240 image of version 3.5 with nothing attached.
struct SitFileContents
{
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    QByteArray id = "PYRL 3.50 "; // 10 bytes; bytes 4..9 carry the format version
    double lowerLimit = -20.0; // measuring limits, °C
    double upperLimit = 250.0;
    double level = 0.0; // T = level + sens × raw
    double sens = 0.01;
    double dispLevel = 30.0; // shown range: dispLevel ± 4 × dispSpan
    double dispSpan = 5.0;
    int emis100 = 95;
    QByteArray date = "070305"; // YYMMDD
    QByteArray time = "134509"; // HHMMSS
    QByteArray soundPos; // up to 8 bytes, NUL-padded
    QByteArray soundKind; // up to 3 bytes, NUL-padded
    std::optional<std::uint8_t> attachmentCode; // overrides the last byte of soundKind
    QString comment; // up to 638 characters, Windows-1252
    QString memo; // up to 20 characters

    std::vector<std::int16_t> raw = std::vector<std::int16_t>(std::size_t(Width) * Height, 0); // row-major

    // Behind the pixel block: the word at 156160 and the attachment area from 156168.
    std::optional<std::uint32_t> attachmentWord;
    QByteArray attachmentArea;
    // The file is padded with zeros to this length (a camera file is 156160 bytes), or cut
    // to it when it is shorter than what the fields above need (for broken-file tests).
    std::optional<qint64> length;

    std::int16_t &rawAt(int x, int y) { return raw[std::size_t(y) * Width + std::size_t(x)]; }

    // The raw count that the calibration turns into (nearly) the temperature t, clamped
    // to the 16-bit range.
    std::int16_t rawFor(double t) const;
    void fill(double t);
    void setTemperature(int x, int y, double t) { rawAt(x, y) = rawFor(t); }
};
