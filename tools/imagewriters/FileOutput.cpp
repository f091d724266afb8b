/*
 * Appends little-endian integers, IEEE floats and fixed-width text fields to a QByteArray for the
 * image writers.
 */
#include "tools/imagewriters/FileOutput.h"

#include <QtEndian>

#include <cstring>

void AppendLittleEndian16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void AppendLittleEndian32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void AppendSingle(QByteArray &bytes, float value)
{
    quint32 raw;
    // The float's bits are copied into an integer so that its byte order can be set like any
    // 32-bit word.
    std::memcpy(&raw, &value, sizeof raw);
    AppendLittleEndian32(bytes, raw);
}

void AppendDouble(QByteArray &bytes, double value)
{
    quint64 raw;
    std::memcpy(&raw, &value, sizeof raw);
    char out[8];
    qToLittleEndian(raw, out);
    bytes.append(out, 8);
}

void AppendFixedText(QByteArray &bytes, const QByteArray &text, int width)
{
    // Longer text is cut to width and shorter text is padded, so "AB" at width 4 gives A, B, 0, 0.
    QByteArray field = text.left(width);
    field.append(width - field.size(), '\0');
    bytes.append(field);
}
