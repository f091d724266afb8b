#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A BIN raw file: 240 rows of 320 signed 16-bit little-endian values in tenths of a
// kelvin, nothing else.
namespace BinWriter {

constexpr int Width = 320;
constexpr int Height = 240;

// The value of a temperature, °C (T = v / 10 − 273.2).
std::int16_t tenthsFor(double celsius);
// values: Width × Height, row-major; missing values are 0.
QByteArray buildFile(const std::vector<std::int16_t> &values);
bool writeFile(const QString &path, const std::vector<std::int16_t> &values, QString *error = nullptr);

} // namespace BinWriter
