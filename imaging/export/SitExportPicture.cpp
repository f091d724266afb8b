/*
 * Turns a SIT camera file into an export picture and the facts printed beside it. Load reads and
 * length-checks the whole file and takes memo, emissivity, date and time from the header. When
 * chosen, it writes the embedded visible-light JPEG to a working file and loads it back. It then
 * converts the pixel words to temperatures, picks the range, maps them into an 8-bit paletted
 * picture, and optionally wraps it in a composite. m_facts and m_notRead hold the last call's
 * results; CleanUp, also run by the destructor, drops the visible picture and its working file.
 */
#include "imaging/export/SitExportPicture.h"

#include "common/DateTimeText.h"
#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/TemperatureUnits.h"
#include "imaging/display/DisplayMapping.h"
#include "imaging/export/CompositePicture.h"
#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SitHeaderFields.h"
#include "imaging/imagefiles/SitTemperatures.h"
#include "imaging/imagefiles/VisibleLightPicture.h"
#include "platform/BackgroundWork.h"
#include "platform/FileFacts.h"
#include "platform/PictureBuffer.h"
#include "platform/WholeFileRead.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

constexpr qint64 PixelOffset = SitHeader::Size;
// The pixel block follows the header, two bytes per pixel.
constexpr qint64 PixelBytes = qint64(SitExportPicture::Width) * SitExportPicture::Height * 2;
// For attachment code 3, the visible picture's position is stored at this offset as a four-byte
// big-endian word.
constexpr qint64 VisibleWordOffset = 156160;
const QString VisibleWorkingFile = QStringLiteral("VELNORVIS.JPG");

QString unitSuffix(bool fahrenheit)
{
    return fahrenheit ? QStringLiteral(" °F") : QStringLiteral(" °C");
}

QString temperatureText(float celsius, bool fahrenheit)
{
    return FormatNumber(fahrenheit ? CToF(celsius) : celsius, 1) + unitSuffix(fahrenheit);
}

struct Range
{
    float minimum;
    float maximum;
};

Range chosenRange(const ExportChoices &choices, const SitHeader &header, const ExportFacts &facts)
{
    switch (choices.scale) {
    case ExportChoices::CameraRange: {
        const float level = SitHeaderFields::dispLevel(header);
        const float span = SitHeaderFields::dispSpan(header);
        // The camera range is level plus or minus four spans: level 30 and span 5 give 10 to 50.
        return {level - 4 * span, level + 4 * span};
    }
    case ExportChoices::ManualRange: {
        // Manual ends are typed in the display unit and converted, so every range here is in °C.
        double low = ParseNumber(choices.manualMinimum);
        double high = ParseNumber(choices.manualMaximum);
        if (choices.fahrenheit) {
            low = FToC(low);
            high = FToC(high);
        }
        return {float(low), float(high)};
    }
    default:
        return {facts.foundMin, facts.foundMax};
    }
}

} // namespace

SitExportPicture::SitExportPicture() = default;
SitExportPicture::~SitExportPicture()
{
    CleanUp();
}

bool SitExportPicture::Load(const QString &sitPath, const ExportChoices &choices, const PictureBuffer &paletteBar,
                            PictureBuffer &picture)
{
    // Only a regular file is read, and a longer one is no camera image: neither is read whole.
    m_notRead = {};
    QByteArray file;
    if (const WholeFileRead read = WholeFileRead::read(sitPath, file, ImageFileRewrite::MaximumLength); !read.ok()) {
        m_notRead.reason = read.errorText();
        return false;
    }
    // The recorded lengths let the caller report how short the file is.
    if (file.size() < PixelOffset + PixelBytes) {
        m_notRead.shortLength = file.size();
        m_notRead.leastLength = PixelOffset + PixelBytes;
        return false;
    }

    BackgroundWork::giveWay();
    SitHeader header;
    std::copy_n(reinterpret_cast<const std::uint8_t *>(file.constData()), SitHeader::Size, header.bytes.begin());
    // Facts are reset on each load, so a picture or memo from the previous file cannot carry over.
    m_facts = ExportFacts{};
    m_visibleNotWritten = {};
    m_facts.memo = SitHeaderFields::memo(header);
    const qint64 visiblePosition = VisiblePosition(SitHeaderFields::attachmentCode(header), file);
    if (choices.visibleLight && visiblePosition != 0)
        m_facts.hasVisible = processVisible(file, visiblePosition);

    // Emissivity is stored as a hundredfold integer: 95 shows as "0.95".
    m_facts.emisText = FormatNumber(SitHeaderFields::emis100(header) / 100.0, 2);
    const QString storedDate = QString::fromLatin1(SitHeaderFields::dateText(header));
    m_facts.timeText = TimeText(QString::fromLatin1(SitHeaderFields::timeText(header)));
    m_facts.dateText = DateText(storedDate);
    // The parsed date is invalid when the stored text is not a proper date; MakeBandLines then
    // shows the raw text instead.
    m_facts.date = QDate::fromString(m_facts.dateText, QStringLiteral("MM/dd/yyyy"));

    const SitTemperatures::Limits limits{SitHeaderFields::lowerLimit(header), SitHeaderFields::upperLimit(header)};
    // Kept for the thread's next image: a new one would be cleared first, every value of it.
    thread_local std::vector<float> temps;
    SitTemperatures::readTemps(QByteArrayView(file).sliced(PixelOffset, PixelBytes), Width, Height,
                               SitHeaderFields::level(header), SitHeaderFields::sens(header), limits, m_facts.foundMin,
                               m_facts.foundMax, temps, {}, SitTemperatures::ConversionCounting);
    BackgroundWork::giveWay();
    const Range range = chosenRange(choices, header, m_facts);
    m_facts.minText = temperatureText(range.minimum, choices.fahrenheit);
    m_facts.maxText = temperatureText(range.maximum, choices.fahrenheit);

    // A failure to create the picture is reported as out of memory.
    if (!picture.CreateImage(8, Width, Height, 0)) {
        m_notRead.reason = FileFacts::systemReason(ENOMEM);
        return false;
    }
    // Mapped as the viewer maps the image over the same range, so that both show it in the
    // same colours.
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(range.minimum, range.maximum);
    std::vector<qint32> row(Width);
    for (int y = 0; y < Height; ++y) {
        DisplayMapping::MapRow(scale, temps, Width, y, Width, row);
        picture.WriteRow(y, row);
    }
    // The palette is set after the rows, over the indices just written.
    picture.CreatePalette(choices.palette);

    // A composite is built only when there is a bar or a visible picture. Its labels are read back
    // from the min and max texts, not taken from the range.
    if (choices.paletteBar || m_facts.hasVisible) {
        BackgroundWork::giveWay();
        CompositeRequest request;
        request.paletteBar = choices.paletteBar;
        request.visible = m_facts.hasVisible ? m_visible.get() : nullptr;
        request.minimum = float(ParseNumber(m_facts.minText));
        request.maximum = float(ParseNumber(m_facts.maxText));
        request.unit = choices.fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
        BuildComposite(picture, paletteBar, request);
    }
    return true;
}

void SitExportPicture::CleanUp()
{
    m_visible.reset();
    AttachmentFiles::removeWorkingFile(m_visiblePath);
    m_visiblePath.clear();
}

QString SitExportPicture::TimeText(const QString &hhmmss)
{
    // "143005" gives "2:30:05 PM", "000000" gives "12:00:00 AM", and "120000" keeps its digits as
    // "12:00:00 PM".
    const double hour = ParseNumber(hhmmss.left(2));
    const QString rest = QLatin1Char(':') + hhmmss.mid(2, 2) + QLatin1Char(':') + hhmmss.mid(4, 2);
    if (hour == 0)
        return QStringLiteral("12") + rest + QStringLiteral(" AM");
    if (hour == 12)
        return hhmmss.left(2) + rest + QStringLiteral(" PM");
    if (hour > 12)
        return FormatNumber(hour - 12, 0) + rest + QStringLiteral(" PM");
    return FormatNumber(hour, 0) + rest + QStringLiteral(" AM");
}

QString SitExportPicture::DateText(const QString &yymmdd)
{
    // Years 00 to 79 become 20xx and 80 to 99 become 19xx; the result reads MM/dd/yyyy.
    const QString century = ParseNumber(yymmdd.left(2)) < 80 ? QStringLiteral("20") : QStringLiteral("19");
    return yymmdd.mid(2, 2) + QLatin1Char('/') + yymmdd.mid(4, 2) + QLatin1Char('/') + century + yymmdd.left(2);
}

qint64 SitExportPicture::VisiblePosition(int attachmentCode, const QByteArray &file)
{
    // Code 2 has a fixed position. Code 3 reads it from the stored word, and both add 9.
    if (attachmentCode == 2)
        return VisibleWordOffset + 9;
    if (attachmentCode != 3 || file.size() < VisibleWordOffset + 4)
        return 0;
    const auto *word = reinterpret_cast<const uchar *>(file.constData() + VisibleWordOffset);
    // A stored offset with the top bit set would overflow: no picture.
    if (word[0] >= 128)
        return 0;
    // The bytes 00 01 00 00 give 65536, so the position is 65545.
    const qint64 stored = (qint64(word[0]) << 24) | (qint64(word[1]) << 16) | (qint64(word[2]) << 8) | word[3];
    return stored + 9;
}

bool SitExportPicture::processVisible(const QByteArray &file, qint64 position)
{
    const std::optional<QByteArray> jpeg = VisibleLightPicture::storedJpeg(file, position);
    if (!jpeg)
        return false;
    const QString path = AttachmentFiles::workingPath(VisibleWorkingFile);
    // An empty working path or a failed write means no picture; the write's failure is kept in
    // m_visibleNotWritten.
    if (path.isEmpty() || !AttachmentFiles::writeFresh(path, *jpeg, &m_visibleNotWritten))
        return false;
    // The path is kept before loading, so CleanUp removes the file even when loading fails.
    m_visiblePath = path;
    PictureBuffer loaded;
    loaded.SetFileFormat(PictureBuffer::JpegFormat);
    loaded.SetFileName(path);
    if (!loaded.LoadFromFile())
        return false;
    auto visible = std::make_unique<PictureBuffer>();
    visible->CreateImage(24, VisibleLightPicture::Width, VisibleLightPicture::Height, 0);
    // The camera's picture loses its rightmost column on the way, as it always has.
    loaded.SetRect(0, 0, loaded.ImageWidth() - 1, loaded.ImageHeight());
    // The loaded picture is scaled into the fixed visible-light size.
    visible->SetRect(0, 0, VisibleLightPicture::Width, VisibleLightPicture::Height);
    visible->CopyFrom(true, loaded, true);
    m_visible = std::move(visible);
    return true;
}

TextBandLines MakeBandLines(const ExportFacts &facts, const BandCaptions &captions, bool fahrenheit,
                            const QString &datePattern)
{
    const QString separator = QStringLiteral(" : ");
    TextBandLines lines;
    lines.minimumLine = captions.minTemp + separator + temperatureText(facts.foundMin, fahrenheit);
    lines.maximumLine = captions.maxTemp + separator + temperatureText(facts.foundMax, fahrenheit);
    // A parseable date follows the caller's pattern; otherwise the MM/dd/yyyy text is shown.
    const QString date = facts.date.isValid() ? FormatDate(facts.date, datePattern) : facts.dateText;
    lines.dateLine = captions.date + separator + date;
    lines.timeLine = captions.time + separator + facts.timeText;
    lines.emissivityLine = captions.emissivity + separator + facts.emisText;
    lines.memoLine = captions.memo + separator + facts.memo;
    // The memo line always carries its caption, so emptiness is flagged separately.
    lines.memoEmpty = facts.memo.isEmpty();
    return lines;
}
