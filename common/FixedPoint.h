#pragma once

#include <QtGlobal>

// The camera's signed 16.16 fixed point in sign-and-magnitude form: the high word is a
// signed integer part i, the low word a fraction f / 65536; the value is i + f when i is
// not negative and i - f when it is (FF FF 80 00 is -1.5, 00 19 80 00 is 25.5).
double DecodeFixed16_16(quint32 raw);

// Decodes the four big-endian bytes at bytes.
double ReadFixed16_16(const uchar *bytes);

// The nearest encoding of value, for our own file writers. Values between -1 and 0
// have no encoding (a zero integer part reads as positive) and become 0 or -1;
// values beyond the range are clamped, NaN gives 0.
quint32 EncodeFixed16_16(double value);
