#pragma once

#include <QtGlobal>

// The temperature range of a TXI file: the bitmap's reserved words hold the temperature of
// palette index 0 (bfReserved1) and of index 255 (bfReserved2) in tenths of a degree
// Celsius; indices between are linear.
struct TxiRange
{
    float low = 0;
    float high = 0;

    // Exports fold a tenths value v above 32767 into the word 32767 − v. A word from −2732
    // up is a genuine temperature (nothing is colder than −273.2 °C); only lower words are
    // folded ones and are unfolded as (|word| + 32767) / 10.
    static float temperatureOfWord(qint16 word);
    static TxiRange fromWords(qint16 reserved1, qint16 reserved2);

    // low + index × (high − low) / 255, the fraction taken in single precision.
    float temperatureOfIndex(int index) const;
};
