/*
 * Writes the fixed-size BIN raw image from a vector of values in a single whole-file write.
 */
#include "tools/imagewriters/BinWriter.h"

#include "platform/WholeFileWriter.h"
#include "tools/imagewriters/FileOutput.h"

#include <algorithm>
#include <cmath>

namespace BinWriter {

std::int16_t tenthsFor(double celsius)
{
    // 20 °C gives lround(293.2 × 10) = 2932. Results beyond the int16 range clamp to its ends.
    return std::int16_t(std::clamp(std::lround((celsius + 273.2) * 10.0), -32768L, 32767L));
}

QByteArray buildFile(const std::vector<std::int16_t> &values)
{
    QByteArray bytes;
    bytes.reserve(Width * Height * 2);
    for (std::size_t i = 0; i < std::size_t(Width) * Height; ++i)
        AppendLittleEndian16(bytes, quint16(i < values.size() ? values[i] : 0));
    return bytes;
}

bool writeFile(const QString &path, const std::vector<std::int16_t> &values, QString *error)
{
    return WholeFileWriter::writeWhole(path, buildFile(values), error);
}

} // namespace BinWriter
