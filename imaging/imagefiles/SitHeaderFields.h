#pragma once

#include "imaging/state/SitHeader.h"

#include <QByteArray>
#include <QString>

// Reads the named fields of a SIT header record as the camera wrote them.
namespace SitHeaderFields {

float lowerLimit(const SitHeader &header);
float upperLimit(const SitHeader &header);
float level(const SitHeader &header);
float sens(const SitHeader &header);
float dispLevel(const SitHeader &header);
float dispSpan(const SitHeader &header);
int emis100(const SitHeader &header); // signed

QByteArray dateText(const SitHeader &header); // YYMMDD
QByteArray timeText(const SitHeader &header); // HHMMSS
QByteArray soundPos(const SitHeader &header); // all eight bytes
QByteArray soundKind(const SitHeader &header); // all three bytes
int attachmentCode(const SitHeader &header); // 1 sound, 2 picture, 3 both
QString comment(const SitHeader &header); // NULs dropped
QString memo(const SitHeader &header);

// The format version: the digits and points among id bytes 4..9, read with "." as the
// decimal point; an attachment code of 1, 2 or 3 makes it 4.0.
float formatVersion(const SitHeader &header);

} // namespace SitHeaderFields
