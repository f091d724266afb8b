/*
 * Reads a SIT image from bytes held whole in memory. It checks the minimum length, copies the
 * fixed header and takes the limits, display settings, emissivity, comment, memo, date and time
 * from it. It converts the pixel block to temperatures while reporting each row, and derives the
 * shown range from the display level and span. Finally it works out where the sound note and the
 * visible attachment are. readFile reads the file and adds whether its owner may write it.
 */
#include "viewer/imagefiles/SitFileReader.h"

#include "viewer/imagefiles/SitAttachments.h"
#include "viewer/imagefiles/SitHeaderFields.h"
#include "viewer/imagefiles/SitTemperatures.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace SitFileReader {
namespace {

// Until the shared date and time texts land: "m/dd/yyyy" and "h:nn:ss AM/PM".
QString interimShownDate(const QByteArray &yymmdd)
{
    // The fallback keeps the raw digits as mm/dd/yy. For valid input, "240305" gives 3/05/2024 and
    // "991231" gives 12/31/1999, since two-digit years below 30 count as 2000s.
    const QString built = QString::fromLatin1(yymmdd.mid(2, 2) + "/" + yymmdd.mid(4, 2) + "/" + yymmdd.mid(0, 2));
    bool okYear = false, okMonth = false, okDay = false;
    const int yy = yymmdd.mid(0, 2).toInt(&okYear);
    const int month = yymmdd.mid(2, 2).toInt(&okMonth);
    const int day = yymmdd.mid(4, 2).toInt(&okDay);
    const QDate date(yy < 30 ? 2000 + yy : 1900 + yy, month, day);
    if (!okYear || !okMonth || !okDay || !date.isValid())
        return built;
    return QStringLiteral("%1/%2/%3").arg(month).arg(day, 2, 10, QLatin1Char('0')).arg(date.year());
}

QString interimShownTime(const QByteArray &hhmmss)
{
    bool okHour = false, okMinute = false, okSecond = false;
    // The hour field is trimmed, so a space-padded hour such as " 9" still parses.
    const int hour = hhmmss.mid(0, 2).trimmed().toInt(&okHour);
    const int minute = hhmmss.mid(2, 2).toInt(&okMinute);
    const int second = hhmmss.mid(4, 2).toInt(&okSecond);
    const QString built = QString::number(hour) + ":" + QString::fromLatin1(hhmmss.mid(2, 2)) + ":"
                          + QString::fromLatin1(hhmmss.mid(4, 2));
    if (!okHour || !okMinute || !okSecond || !QTime(hour, minute, second).isValid())
        return built;
    // "143005" gives 2:30:05 PM, and hour 0 gives 12 as an AM hour.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h12)
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

void readSound(SitImageData &image)
{
    // An embedded note, decided from the format version, variant byte, attachment code and file
    // length, takes precedence over the header's sound fields.
    const unsigned char idVariant = image.header.bytes[SitHeader::SoundVariantOffset];
    image.hasEmbeddedSound =
        SitAttachments::hasSoundNote(image.formatVersion, idVariant, image.attachmentCode, image.fileLength);
    if (image.hasEmbeddedSound) {
        image.soundSource = SitSoundSource::InFile;
        return;
    }
    const QByteArray pos = SitHeaderFields::soundPos(image.header);
    const QByteArray kind = SitHeaderFields::soundKind(image.header);
    // A blank position field, one starting with a space or NUL, means there is no sound.
    if (pos.isEmpty() || pos[0] == ' ' || pos[0] == '\0') {
        image.soundSource = SitSoundSource::None;
    } else if (kind == "WAV") {
        image.soundSource = SitSoundSource::Appended;
        bool ok = false;
        // A WAV kind means the note follows in the same file at the numeric position; an
        // unparsable position becomes 0.
        image.appendedSoundPosition = QString::fromLatin1(pos).trimmed().toLongLong(&ok);
        if (!ok)
            image.appendedSoundPosition = 0;
    } else {
        image.soundSource = SitSoundSource::SeparateFile;
        // Any other kind names a separate file from the position and kind fields joined as they
        // stand, without trimming.
        image.separateSoundName = QString::fromLatin1(pos + "." + kind);
    }
}

} // namespace

SitReadResult readBytes(const QByteArray &file, const QString &name, const RowProgress &progress)
{
    SitReadResult result;
    // Shorter input is refused before the header copy and the pixel slice, which both read fixed
    // ranges of the file.
    if (file.size() < MinimumLength) {
        result.error = QStringLiteral("%1 is not a complete SIT image: it holds %2 bytes, a SIT image at least %3.")
                           .arg(name)
                           .arg(file.size())
                           .arg(MinimumLength);
        return result;
    }
    SitImageData &image = result.image;
    std::memcpy(image.header.bytes.data(), file.constData(), SitHeader::Size);
    image.fileLength = file.size();

    image.lowerLimit = SitHeaderFields::lowerLimit(image.header);
    image.upperLimit = SitHeaderFields::upperLimit(image.header);
    image.level = SitHeaderFields::level(image.header);
    image.sens = SitHeaderFields::sens(image.header);
    image.dispLevel = SitHeaderFields::dispLevel(image.header);
    image.dispSpan = SitHeaderFields::dispSpan(image.header);
    // The emissivity is stored in hundredths, so 95 becomes 0.95.
    image.emissivity = float(SitHeaderFields::emis100(image.header) / 100.0);

    image.date = interimShownDate(SitHeaderFields::dateText(image.header));
    image.time = interimShownTime(SitHeaderFields::timeText(image.header));
    image.comment = SitHeaderFields::comment(image.header);
    image.memo = SitHeaderFields::memo(image.header);

    // The row callback passes each row together with the image's fixed height to the caller's
    // progress.
    SitTemperatures::readTemps(QByteArrayView(file).sliced(PixelBlockOffset, PixelBlockSize), SitImageData::Width,
                               SitImageData::Height, image.level, image.sens, {image.lowerLimit, image.upperLimit},
                               image.dataMin, image.dataMax, image.temps, [&](int row) {
                                   if (progress)
                                       progress(row, SitImageData::Height);
                               });
    // The shown range is four spans each side of the level: level 30 and span 2.5 give 20 … 40.
    image.viewLow = image.dispLevel - 4.0f * image.dispSpan;
    image.viewHigh = 4.0f * image.dispSpan + image.dispLevel;

    // readSound reads the attachment code and format version, so both are set first.
    image.attachmentCode = SitHeaderFields::attachmentCode(image.header);
    image.formatVersion = SitHeaderFields::formatVersion(image.header);
    readSound(image);
    // The visible attachment's position is found from the whole file, not from the header alone.
    image.visiblePosition = SitAttachments::visiblePosition(image.formatVersion, image.attachmentCode, file);
    result.ok = true;
    return result;
}

SitReadResult readFile(const QString &path, const RowProgress &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SitReadResult result;
        result.error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    SitReadResult result = readBytes(bytes, path, progress);
    // Read-only means the owner lacks write permission; it is set even when readBytes refused the
    // image.
    result.image.readOnly = !(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    return result;
}

} // namespace SitFileReader
