/*
 * Reads a TMP image of kind 2617 from its bytes: the fixed header is copied, the date, time,
 * comment, memo, emissivity and level are taken from it, a span code gives the sensitivity, and
 * each pixel byte becomes a temperature while the extremes are tracked. readBytes runs these steps
 * in that order; level and sens must be set before readPixels, since every temperature is made
 * from them. The camera and view ranges are set last.
 */
#include "imaging/imagefiles/Tmp2617FileReader.h"

#include "imaging/imagefiles/ReaderMessages.h"

#include "common/DateTimeText.h"
#include "common/FileNumber.h"
#include "common/Windows1252.h"

#include <array>
#include <cstring>

namespace Tmp2617FileReader {
namespace {

QByteArrayView field(const Tmp2617Header &header, int offset, int length)
{
    // A view into the copied header bytes; offsets and lengths come from Tmp2617Header's constants
    // and are not checked here.
    return QByteArrayView(reinterpret_cast<const char *>(header.bytes.data()) + offset, length);
}

// The numbers of the header are stored with "." whatever the user's settings.
float fileNumber(const Tmp2617Header &header, int offset, int length)
{
    return float(ParseFileNumber(DecodeFixedText(field(header, offset, length))));
}

void readTexts(TmpImageData &image)
{
    const Tmp2617Header &header = image.header2617;
    const QString dt = QString::fromLatin1(field(header, Tmp2617Header::DateTimeOffset, Tmp2617Header::DateTimeLength));
    // The date and time characters come in pairs: characters 7 to 12 give the time, and the date
    // is joined from characters 3 to 4, 5 to 6, then 1 to 2.
    image.time = ShownTime(dt.mid(6, 2) + u':' + dt.mid(8, 2) + u':' + dt.mid(10, 2));
    image.date = ShownDate(dt.mid(2, 2) + u'/' + dt.mid(4, 2) + u'/' + dt.mid(0, 2));
    image.comment = DecodeFixedText(field(header, Tmp2617Header::CommentOffset, Tmp2617Header::CommentLength));
    image.memo = DecodeFixedText(field(header, Tmp2617Header::MemoOffset, Tmp2617Header::MemoLength));
}

void readPixels(QByteArrayView pixels, TmpImageData &image, const RowProgress &progress)
{
    // The whole buffer is refilled with zeros, its memory reused, before any pixel is read.
    image.temps.assign(std::size_t(image.width) * std::size_t(image.height), 0.0f);
    for (int y = 0; y < image.height; ++y) {
        if (progress)
            progress(double(y) / (image.height - 1) * 100.0);
        // Rows lie FileWidth bytes apart, one byte per pixel, and only the first image.width bytes
        // of each row are read.
        const auto *row = reinterpret_cast<const uchar *>(pixels.data()) + qint64(y) * FileWidth;
        for (int x = 0; x < image.width; ++x) {
            const float t = temperature(image.level, image.sens, row[x]);
            image.temps[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = t;
            // The extremes are only compared here, never reset, so they start from whatever
            // TmpImageData holds.
            if (t > image.dataMax)
                image.dataMax = t;
            if (t < image.dataMin)
                image.dataMin = t;
        }
    }
}

} // namespace

bool isSmallKind(qint64 fileLength)
{
    return fileLength < SmallKindLimit;
}

float spanForCode(char code)
{
    // The seventeen consecutive codes "1" … "A".
    static constexpr std::array<float, 17> spans = {0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 1.0f, 2.0f,  3.0f,  5.0f,
                                                    7.0f, 10.0f, 20.0f, 30.0f, 50.0f, 70.0f, 100.0f, 200.0f};
    // Any code outside the seventeen gives a span of 1.0; '6' gives index 5, so 1.0, and 'A' index
    // 16, so 200.
    if (code < '1' || code > 'A')
        return 1.0f;
    return spans[std::size_t(code - '1')];
}

float temperature(float level, float span, int byteValue)
{
    // Byte 128 maps to the level and each step adds span / 8: with level 20 and span 1.0, byte 136
    // gives 21.0.
    return float(double(level) + (byteValue - 128) * double(span) / 8.0);
}

TmpReadResult readBytes(QByteArrayView file, const QString &name, const RowProgress &progress)
{
    TmpReadResult result;
    // A file shorter than MinimumLength is refused with a message naming its length; no field is
    // read.
    if (file.size() < MinimumLength) {
        result.error = ReaderMessages::incompleteImage(name, QStringLiteral("TMP"), file.size(), QStringLiteral("2617"),
                                                       MinimumLength);
        return result;
    }
    TmpImageData &image = result.image;
    // Every file this reader takes is of the small kind, with its fixed height.
    image.isSmallKind = true;
    image.height = TmpImageData::SmallHeight;
    std::memcpy(image.header2617.bytes.data(), file.data(), Tmp2617Header::Size);

    readTexts(image);
    image.emissivity = fileNumber(image.header2617, Tmp2617Header::EmissivityOffset, Tmp2617Header::EmissivityLength);
    image.level = fileNumber(image.header2617, Tmp2617Header::LevelOffset, Tmp2617Header::LevelLength);
    image.sens = spanForCode(char(image.header2617.bytes[Tmp2617Header::SpanCodeOffset]));
    image.camRangeLow = -40.0f;
    image.camRangeHigh = 120.0f;

    // The pixel block is cut from the file by its fixed offset and size.
    readPixels(file.sliced(PixelBlockOffset, PixelBlockSize), image, progress);
    // The view covers level ± 4 × span, the temperatures of bytes 96 and 160.
    image.viewLow = image.level - 4.0f * image.sens;
    image.viewHigh = 4.0f * image.sens + image.level;
    result.ok = true;
    return result;
}

} // namespace Tmp2617FileReader
