#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Header texts of the camera files are single-byte Windows-1252 ("ANSI") text.

// Every byte decoded, NUL bytes included.
QString DecodeWindows1252(QByteArrayView bytes);

// A fixed-length, NUL-padded field: decoded with every NUL byte dropped, wherever it
// stands; all other characters (trailing blanks too) are kept.
QString DecodeFixedText(QByteArrayView field);

// Characters that Windows-1252 cannot hold become "?".
QByteArray EncodeWindows1252(const QString &text);

// The text without the characters that Windows-1252 cannot hold, so that nothing of it
// would turn into "?" on the way into a file.
QString KeepWindows1252(const QString &text);

// The text for a fixed-length field: encoded, cut to width bytes and padded with NUL
// bytes up to width.
QByteArray EncodeFixedText(const QString &text, qsizetype width);
