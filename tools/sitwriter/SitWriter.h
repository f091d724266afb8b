#pragma once

#include "tools/sitwriter/SitFileContents.h"

#include <QByteArray>
#include <QString>

// Builds and writes SIT image files from a SitFileContents, laid out as the cameras write them.
namespace SitWriter {

constexpr qint64 HeaderSize = 1024;
constexpr qint64 PixelBlockSize = 320 * 240 * 2;
constexpr qint64 PlainFileSize = 156160;
constexpr qint64 AttachmentWordOffset = 156160;
constexpr qint64 AttachmentAreaOffset = 156168;

QByteArray buildHeader(const SitFileContents &sit);
QByteArray buildFile(const SitFileContents &sit);
// Writes the whole file at once (a regular target only); false with a reason when it cannot.
bool writeFile(const QString &path, const SitFileContents &sit, QString *error = nullptr);

// The camera's signed 16.16 encoding: integer part and fraction of the magnitude, the
// integer part carrying the sign. Values between −1 and 0 have no code; they go to 0 or −1,
// whichever is nearer.
QByteArray encodeFixedPoint(double value);

} // namespace SitWriter
