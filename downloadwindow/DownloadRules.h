#pragma once

#include <QString>

// The rules a download run applies to each file: when to ask before replacing a local file,
// what a standing answer does, and the names and texts derived from a camera file name.
namespace DownloadRules {

// A standing Yes to All or No to All answers every later question of its kind.
bool asks(int standingAnswer);
// Whether the answer replaces the local file.
bool replaces(int answer);
// Whether the camera file is transferred: always when nothing was asked or the answer
// replaces; with No to All only when there was no local file.
bool transfers(int sitAnswer, bool localFileExisted);
// A No holds for one file only.
int forNextFile(int answer);

// The JPEG quality typed in the box: 5 to 100 as typed, anything else 95.
int jpegQuality(const QString &text);

// The local picture path: the SIT path without its last three characters, then ext ("bmp").
QString picturePath(const QString &sitPath, const QString &extension);
// The name the overwrite dialog shows for a picture: the picture's file name, as the file
// system names it (the camera name without its last three characters, then ext).
QString pictureName(const QString &cameraName, const QString &extension);

// ".sit", ".bmp" or ".jpg" when only that format is ticked, else empty.
QString extensionMark(bool sit, bool bmp, bool jpeg);
// "<downloading>  <subfolder><name without extension><mark>....", the status of one file.
QString fileStatus(const QString &downloading, const QString &subfolder, const QString &cameraName,
                   const QString &extensionMark);

// Lines of the text band: none when no picture is made; else one for date or time, and one
// each for emissivity, minimum and maximum, and memo.
int bandLines(bool convert, bool date, bool time, bool emissivity, bool minMax, bool memo);

// Whether a downloaded file is converted to pictures: only SIT images are.
bool isConvertible(const QString &cameraName);

} // namespace DownloadRules
