/*
 * Decodes the fixed trailer of a trailer-kind recording from little-endian fields and derives its
 * display texts: the comment from the comment area, and the recording date and time from an OLE
 * Automation day count. parse only copies raw fields; the accessors do all interpretation.
 */
#include "imaging/imagefiles/RtiTrailer.h"

#include "imaging/imagefiles/RtiNumbers.h"

#include "common/DateTimeText.h"
#include "common/Windows1252.h"

#include <QDateTime>

#include <cmath>

namespace {

// The day and time of an OLE Automation date; the fraction is the time of day also for
// days before 1899.
std::optional<QDateTime> oleDateTime(double days)
{
    // Non-finite or out-of-range day counts give no date, so dateText and timeText come back
    // empty.
    if (!std::isfinite(days) || std::fabs(days) > 2958466.0) // beyond 31 December 9999
        return std::nullopt;
    const double whole = std::trunc(days);
    // Negative days keep their whole part as the date and use the size of the fraction as the
    // time, so −1.25 gives 29 December 1899 at 6:00.
    const double fraction = std::fabs(days - whole);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    // The cap at 86399 stops a fraction just below 1 from rounding to 86400 seconds, which would
    // wrap to midnight of the same date.
    const int seconds = std::min(int(std::lround(fraction * 86400.0)), 86399);
    return QDateTime(date, QTime(0, 0).addSecs(seconds));
}

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only spaces are trimmed, unlike QString::trimmed, so other whitespace at the ends stays.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

std::optional<RtiTrailer> RtiTrailer::parse(QByteArrayView bytes)
{
    if (bytes.size() < Size)
        return std::nullopt;
    RtiTrailer trailer;
    trailer.versionBytes = bytes.first(4).toByteArray();
    trailer.version = RtiNumbers::single(bytes, 0);
    trailer.recordedAt = RtiNumbers::doubleAt(bytes, 4);
    trailer.frameCount = RtiNumbers::int16(bytes, 14);
    trailer.width = RtiNumbers::int16(bytes, 16);
    trailer.height = RtiNumbers::int16(bytes, 18);
    trailer.camRangeLow = RtiNumbers::single(bytes, 20);
    trailer.camRangeHigh = RtiNumbers::single(bytes, 24);
    trailer.viewLow = RtiNumbers::single(bytes, 28);
    trailer.viewHigh = RtiNumbers::single(bytes, 32);
    trailer.emissivity = RtiNumbers::single(bytes, 36);
    trailer.commentArea = bytes.sliced(40, CommentAreaLength).toByteArray();
    return trailer;
}

bool RtiTrailer::isUnloadable() const
{
    return versionBytes == QByteArrayView("\x00\x00\xA0\x40", 4);
}

QString RtiTrailer::comment() const
{
    // A trailer not filled by parse has no comment area, and so no comment.
    if (commentArea.size() < CommentAreaLength)
        return {};
    const bool isShort = uchar(commentArea[ShortCommentLength]) == ShortCommentMark;
    return trimBlanks(DecodeWindows1252(QByteArrayView(commentArea).first(isShort ? ShortCommentLength
                                                                                   : CommentAreaLength)));
}

std::optional<QDateTime> RtiTrailer::recordedDateTime() const
{
    return oleDateTime(recordedAt);
}

QString RtiTrailer::dateText() const
{
    const std::optional<QDateTime> at = recordedDateTime();
    return at ? FormatDate(at->date(), u"mm/dd/yyyy") : QString();
}

QString RtiTrailer::timeText() const
{
    const std::optional<QDateTime> at = recordedDateTime();
    return at ? FormatTime(at->time(), u"h:nn:ss AM/PM") : QString();
}
