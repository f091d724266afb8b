#pragma once

#include <QByteArray>

// Little-endian numbers as the recording and bitmap formats store them.
void AppendLittleEndian16(QByteArray &bytes, quint16 value);
void AppendLittleEndian32(QByteArray &bytes, quint32 value);
void AppendSingle(QByteArray &bytes, float value);
void AppendDouble(QByteArray &bytes, double value);
// A text field of exactly width bytes, Windows-1252, NUL-padded.
void AppendFixedText(QByteArray &bytes, const QByteArray &text, int width);
