#pragma once

#include "imaging/imagefiles/TmpImageData.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// The small ("2617 Image") kind of TMP file: a 980-byte text header, then from byte 1024
// 207 rows of 256 bytes, each byte b a temperature level + (b − 128) × span / 8.
namespace Tmp2617FileReader {

// A TMP file shorter than this is the small kind; one of this length or more the large.
constexpr qint64 SmallKindLimit = 100000;
constexpr qint64 PixelBlockOffset = 1024;
constexpr int FileWidth = 256;
constexpr qint64 PixelBlockSize = qint64(FileWidth) * TmpImageData::SmallHeight;
constexpr qint64 MinimumLength = PixelBlockOffset + PixelBlockSize;

bool isSmallKind(qint64 fileLength);

// The span of a span code, "1" … "A"; any other code gives 1.
float spanForCode(char code);

// T = level + (b − 128) × span / 8, in double precision, stored single.
float temperature(float level, float span, int byteValue);

// Told the percentage of the progress bar once before each row.
using RowProgress = std::function<void(double percent)>;

// The whole file as bytes (shorter than SmallKindLimit); name serves the messages only.
TmpReadResult readBytes(QByteArrayView file, const QString &name, const RowProgress &progress = {});

} // namespace Tmp2617FileReader
