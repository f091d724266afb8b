/*
 * Reads TMP image files of both kinds, choosing by file length and handing the small kind to
 * Tmp2617FileReader. For the large kind, readLargeBytes copies the header bytes into the image,
 * readHeaderFields decodes calibration, limits, dates and texts from them, and readTemps turns the
 * pixel block into °C while tracking the extremes. The default shown range then follows from the
 * display level and span. readFile reads from disk only as many bytes as the kind needs and
 * records the opened file so that a later rewrite can check it.
 */
#include "imaging/imagefiles/TmpFileReader.h"

#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/ReaderMessages.h"
#include "imaging/imagefiles/Tmp2617FileReader.h"

#include "common/BigEndian.h"
#include "common/DateTimeText.h"
#include "common/FixedPoint.h"
#include "common/Windows1252.h"
#include "platform/RegularFile.h"

#include <cstring>

namespace TmpFileReader {
namespace {

float fixedPoint(const TmpHeader &header, int offset)
{
    // Offsets are within the header copy; the value there is the camera's signed 16.16 fixed
    // point.
    return float(ReadFixed16_16(header.bytes.data() + offset));
}

QByteArrayView field(const TmpHeader &header, int offset, int length)
{
    return QByteArrayView(reinterpret_cast<const char *>(header.bytes.data()) + offset, length);
}

void readHeaderFields(TmpImageData &image, float &dispLevel, float &dispSpan)
{
    const TmpHeader &header = image.header;
    // The stored value is the emissivity × 100, so 95 gives 0.95.
    image.emissivity = float(ReadBigEndianSigned16(header.bytes.data() + TmpHeader::Emis100Offset) / 100.0);
    image.lowerLimit = fixedPoint(header, TmpHeader::LowerLimitOffset);
    image.upperLimit = fixedPoint(header, TmpHeader::UpperLimitOffset);
    // For the large kind the camera range is the measuring limits themselves.
    image.camRangeLow = image.lowerLimit;
    image.camRangeHigh = image.upperLimit;
    image.level = fixedPoint(header, TmpHeader::LevelOffset);
    image.sens = fixedPoint(header, TmpHeader::SensOffset);
    dispLevel = fixedPoint(header, TmpHeader::DispLevelOffset);
    dispSpan = fixedPoint(header, TmpHeader::DispSpanOffset);

    image.date = CameraDateText(QString::fromLatin1(field(header, TmpHeader::DateOffset, TmpHeader::DateLength)));
    image.time = CameraTimeText(QString::fromLatin1(field(header, TmpHeader::TimeOffset, TmpHeader::TimeLength)));
    image.comment = DecodeFixedText(field(header, TmpHeader::CommentOffset, TmpHeader::CommentLength));
    image.memo = DecodeFixedText(field(header, TmpHeader::MemoOffset, TmpHeader::MemoLength));
}

// Every stored pixel counts for the extremes: there is no border and no limit test.
void readTemps(QByteArrayView pixels, TmpImageData &image, const RowProgress &progress)
{
    // Zero-filled first so that every index y × width + x exists before the loop writes it.
    image.temps.assign(std::size_t(image.width) * std::size_t(image.height), 0.0f);
    const auto *bytes = reinterpret_cast<const uchar *>(pixels.data());
    for (int y = 0; y < image.height; ++y) {
        if (progress)
            progress(double(y) / (image.height - 1) * 100.0);
        // A file row is 256 values of 2 bytes, 512 bytes, but only the first 255 columns are read;
        // row 3 starts at byte 1536 of the block.
        const uchar *row = bytes + qint64(y) * FileWidth * 2;
        for (int x = 0; x < image.width; ++x) {
            const int raw = ReadBigEndianSigned16(row + 2 * x);
            // Example: level 20, sens 0.01 and raw 500 give 25 °C; the product is taken in double
            // and stored single.
            const float t = float(double(image.level) + double(image.sens) * raw);
            image.temps[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = t;
            if (t > image.dataMax)
                image.dataMax = t;
            if (t < image.dataMin)
                image.dataMin = t;
        }
    }
}

} // namespace

TmpReadResult readLargeBytes(QByteArrayView file, const QString &name, const RowProgress &progress)
{
    TmpReadResult result;
    // The length test comes first so that neither the header copy nor the pixel slice reaches past
    // the bytes given; MinimumLength is 1024 + 256 × 223 × 2 = 115200.
    if (file.size() < MinimumLength) {
        result.error = ReaderMessages::incompleteImage(name, QStringLiteral("TMP"), file.size(), QStringLiteral("TMP"),
                                                       MinimumLength);
        return result;
    }
    TmpImageData &image = result.image;
    image.height = TmpImageData::LargeHeight;
    std::memcpy(image.header.bytes.data(), file.data(), TmpHeader::Size);

    float dispLevel = 0;
    float dispSpan = 0;
    readHeaderFields(image, dispLevel, dispSpan);
    readTemps(file.sliced(PixelBlockOffset, PixelBlockSize), image, progress);
    // The shown range is the display level ± 4 display spans: level 30 and span 5 give 10 … 50.
    image.viewLow = dispLevel - 4.0f * dispSpan;
    image.viewHigh = 4.0f * dispSpan + dispLevel;
    result.ok = true;
    return result;
}

TmpReadResult readBytes(QByteArrayView file, const QString &name, const RowProgress &progress)
{
    // The same length rule as readFile, applied to the bytes given.
    if (Tmp2617FileReader::isSmallKind(file.size()))
        return Tmp2617FileReader::readBytes(file, name, progress);
    return readLargeBytes(file, name, progress);
}

TmpReadResult readFile(const QString &path, const RowProgress &progress)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok()) {
        TmpReadResult result;
        result.error = ReaderMessages::cannotOpen(path, file);
        return result;
    }
    // Only the header and pixel block of a large file are read: nothing behind them is used.
    // A small file is shorter than a large one's pixels by its kind's definition.
    const bool small = Tmp2617FileReader::isSmallKind(file.size());
    const QByteArray bytes = file.readAt(0, small ? file.size() : MinimumLength);
    TmpReadResult result = small ? Tmp2617FileReader::readBytes(bytes, path, progress)
                                 : readLargeBytes(bytes, path, progress);
    // opened is filled whether or not the read succeeded, from the file's full size and the bytes
    // actually read.
    result.image.opened = ImageFileRewrite::openedFile(file.identity(), file.changeTime(), file.size(), bytes);
    return result;
}

} // namespace TmpFileReader
