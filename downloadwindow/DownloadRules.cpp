/*
 * Holds no state: it interprets the overwrite answers from OverwriteAnswer one file at a time and
 * derives local paths, status texts and band sizes from camera file names and the window's ticks.
 */
#include "downloadwindow/DownloadRules.h"

#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "downloadwindow/OverwriteAnswer.h"
#include "platform/FileFacts.h"

namespace DownloadRules {

bool asks(int standingAnswer)
{
    return standingAnswer != AnswerYesToAll && standingAnswer != AnswerNoToAll;
}

bool replaces(int answer)
{
    return answer == AnswerYes || answer == AnswerYesToAll;
}

bool transfers(int sitAnswer, bool localFileExisted)
{
    // NothingAsked means no local file stood in the way. No to All still lets the file through
    // when no local file existed, while No, Cancel and NoAnswer never do.
    return sitAnswer == NothingAsked || replaces(sitAnswer) || (sitAnswer == AnswerNoToAll && !localFileExisted);
}

int forNextFile(int answer)
{
    // Turning No into NothingAsked makes the next file ask again. Yes and the to-All answers carry
    // over unchanged.
    return answer == AnswerNo ? NothingAsked : answer;
}

int jpegQuality(const QString &text)
{
    const double typed = ParseNumber(text);
    // Unparsable or out-of-range text gives 95: "72.5" rounds half to even to 72, and "4" gives
    // 95.
    if (typed >= 5 && typed <= 100)
        return RoundHalfEvenToInt(typed, 5, 100);
    return 95;
}

QString picturePath(const QString &sitPath, const QString &extension)
{
    // qMin keeps chopped within the string: "IMG001.SIT" with "bmp" gives "IMG001.bmp".
    return sitPath.chopped(qMin<qsizetype>(3, sitPath.size())) + extension;
}

QString pictureName(const QString &cameraName, const QString &extension)
{
    return picturePath(cameraName, extension);
}

QString extensionMark(bool sit, bool bmp, bool jpeg)
{
    if (sit && !bmp && !jpeg)
        return QStringLiteral(".SIT");
    if (!sit && bmp && !jpeg)
        return QStringLiteral(".BMP");
    if (!sit && !bmp && jpeg)
        return QStringLiteral(".JPG");
    // Two or three ticked formats, or none, give no mark.
    return QString();
}

QString fileStatus(const QString &downloading, const QString &subfolder, const QString &cameraName,
                   const QString &extensionMark)
{
    // Four characters are cut, which is the dot and a three-letter extension: "IMG001.SIT" leaves
    // "IMG001".
    const QString stem = cameraName.chopped(qMin<qsizetype>(4, cameraName.size()));
    return downloading + QStringLiteral("  ") + subfolder + stem + extensionMark + QStringLiteral("....");
}

int bandLines(bool convert, bool date, bool time, bool emissivity, bool minMax, bool memo)
{
    if (!convert)
        return 0;
    // Date and time share one line, so date, time and memo give 2 lines.
    return int(date || time) + int(emissivity) + int(minMax) + int(memo);
}

bool isConvertible(const QString &cameraName)
{
    return FileFacts::hasExtension(cameraName, QStringLiteral("SIT"));
}

} // namespace DownloadRules
