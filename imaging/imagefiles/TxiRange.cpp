/*
 * Converts TXI reserved words to temperatures and palette indices to linear temperatures.
 */
#include "imaging/imagefiles/TxiRange.h"

#include <cstdlib>

namespace {

constexpr int LowestGenuineWord = -2732;

} // namespace

float TxiRange::temperatureOfWord(qint16 word)
{
    if (word >= LowestGenuineWord)
        return float(word / 10.0);
    // Example: word −3000 unfolds to (3000 + 32767) / 10 = 3576.7 °C.
    return (float(std::abs(int(word))) + 32767.0f) / 10.0f;
}

TxiRange TxiRange::fromWords(qint16 reserved1, qint16 reserved2)
{
    return {temperatureOfWord(reserved1), temperatureOfWord(reserved2)};
}

float TxiRange::temperatureOfIndex(int index) const
{
    const float fraction = float(index / 255.0);
    return float((double(high) - double(low)) * fraction + low);
}
