#pragma once

#include "imaging/imagefiles/TmpImageData.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// TMP image files of both kinds. The large kind holds a 1002-byte header with the camera's
// calibration and, from byte 1024, 223 rows of 256 big-endian signed 16-bit raw values;
// the small kind is Tmp2617FileReader's. The length of the file chooses the kind.
namespace TmpFileReader {

constexpr qint64 PixelBlockOffset = 1024;
constexpr int FileWidth = 256;
constexpr qint64 PixelBlockSize = qint64(FileWidth) * TmpImageData::LargeHeight * 2;
constexpr qint64 MinimumLength = PixelBlockOffset + PixelBlockSize;

// Told the percentage of the progress bar once before each row.
using RowProgress = std::function<void(double percent)>;

TmpReadResult readFile(const QString &path, const RowProgress &progress = {});
// The whole file as bytes, either kind; name serves the messages only.
TmpReadResult readBytes(QByteArrayView file, const QString &name, const RowProgress &progress = {});
// The large kind only.
TmpReadResult readLargeBytes(QByteArrayView file, const QString &name, const RowProgress &progress = {});

} // namespace TmpFileReader
