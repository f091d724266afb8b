/*
 * Reads a TMP file through TmpFileReader and turns the result into a Thumbnail: a picture built
 * from the temperatures over the stored view range, plus the date, time, comment, memo and opened
 * fields copied across. The emissivity becomes text with two decimals; the small kind takes it
 * from a fixed text field in its header.
 */
#include "viewer/thumbnails/TmpThumbnail.h"

#include "imaging/imagefiles/TmpFileReader.h"
#include "viewer/thumbnails/ThumbnailPicture.h"

#include "common/NumberFormat.h"
#include "common/Windows1252.h"

#include <QLocale>

namespace TmpThumbnail {
namespace {

// The small kind stores its emissivity as text: a number is shown with two decimals, any
// other text as it stands.
QString smallKindEmissivity(const Tmp2617Header &header)
{
    // The field is copied out of the header's bytes by its fixed offset and length before it is
    // decoded.
    const QByteArray stored(reinterpret_cast<const char *>(header.bytes.data()) + Tmp2617Header::EmissivityOffset,
                            Tmp2617Header::EmissivityLength);
    const QString text = DecodeFixedText(stored);
    bool isNumber = false;
    // The C locale reads "." as the decimal point whatever the user's locale, and trimming lets
    // padded text parse.
    const double value = QLocale::c().toDouble(text.trimmed(), &isNumber);
    return isNumber ? FormatNumber(value, 2) : text;
}

} // namespace

Thumbnail read(const QString &path)
{
    Thumbnail thumbnail;
    const TmpReadResult result = TmpFileReader::readFile(path);
    // A failed read gives the default-constructed Thumbnail.
    if (!result.ok)
        return thumbnail;
    const TmpImageData &image = result.image;
    thumbnail.picture =
        ThumbnailPicture::fromTemperatures(image.temps, image.width, image.height, image.viewLow, image.viewHigh);
    thumbnail.date = image.date;
    thumbnail.time = image.time;
    thumbnail.emissivity =
        image.isSmallKind ? smallKindEmissivity(image.header2617) : FormatNumber(image.emissivity, 2);
    thumbnail.comment = image.comment;
    thumbnail.memo = image.memo;
    thumbnail.opened = image.opened;
    return thumbnail;
}

} // namespace TmpThumbnail
