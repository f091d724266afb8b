/*
 * Tests the conversion of SIT thermal images into exported pictures, and the text band drawn under
 * them. A fixture builds an 8-bit palette bar with a grey ramp palette and writes synthetic SIT
 * files into a temporary directory with SitWriter. It loads them through SitExportPicture::Load,
 * which fills a PictureBuffer and reports ExportFacts. Palette indices are checked against
 * hand-worked ranges, against the viewer's own reader and DisplayMapping, and against a
 * double-precision reference. Other tests cover time and date text, locating an attached
 * visible-light picture, composite layouts, and the text band's blocks, height, drawing and
 * measurement.
 */
#include "imaging/display/DisplayMapping.h"
#include "imaging/export/CompositePicture.h"
#include "imaging/export/PictureTextMeasure.h"
#include "imaging/export/SitExportPicture.h"
#include "imaging/export/TextBand.h"
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "platform/PictureBuffer.h"
#include "platform/TextShapes.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/testing/TestApplication.h"
#include "tests/imaging/PlainPaletteIndex.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SitAttachmentWriter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A grey ramp palette, so that a pixel's colour tells its index.
std::array<quint32, 256> greyRamp()
{
    // Zero-initialised, so every one of the 256 entries is set by the loop below.
    std::array<quint32, 256> palette{};
    for (quint32 i = 0; i < 256; ++i)
        palette[i] = i | (i << 8) | (i << 16);
    return palette;
}

// Each test gets a fresh fixture; the members below hold the bar, the output picture, the export
// choices and the converter that the tests pass to Load.
class SitExportPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object must exist before any PictureBuffer or font work in SetUp.
        testApplication();
        // The bar is 30 pixels wide and 256 tall, one row per palette index.
        bar.CreateImage(8, 30, 256, 0);
        for (int y = 0; y < 256; ++y)
            bar.WriteRow(y, std::vector<qint32>(30, 255 - y));
        // The same palette goes into the choices and into the bar, so the exported picture and the
        // bar agree on colours.
        choices.palette = greyRamp();
        bar.CreatePalette(choices.palette);
    }

    QString write(const SitFileContents &sit, const QString &name = QStringLiteral("IMG0001.SIT"))
    {
        const QString path = dir.filePath(name);
        // A failed write is reported but the path is still returned, so the following Load fails
        // on its own assertion.
        EXPECT_TRUE(SitWriter::writeFile(path, sit));
        return path;
    }

    // A wall at 20 °C with a spot of hot and one of cold pixels.
    static SitFileContents wall()
    {
        SitFileContents sit;
        // Pixels at (0, 0) and (10, 10) set the extremes 50 and 10 °C; the 400 °C pixel is
        // excluded from them.
        sit.fill(20.0);
        sit.setTemperature(0, 0, 50.0);  // the border counts for the extremes
        sit.setTemperature(10, 10, 10.0);
        sit.setTemperature(20, 20, 400.0); // above the upper limit: left out
        sit.memo = QStringLiteral("north wall");
        return sit;
    }

    // An absent pixel reads as 9999, an index no 8-bit picture can hold, so reading outside the
    // picture fails any index check visibly.
    int indexAt(int x, int y) const { return int(picture.Pixel(x, y).value_or(9999)); }

    // Declared first, so the US regional settings are in force before the other members are built,
    // and times and dates format as "1:45:09 PM" and "03/05/2007".
    ScopedRegionalSettings english{QStringLiteral("en_US.UTF-8")};
    QTemporaryDir dir;
    PictureBuffer bar;
    PictureBuffer picture;
    ExportChoices choices;
    SitExportPicture converter;
};

} // namespace

TEST_F(SitExportPictureTest, CameraRangeMapsDisplayLevelPlusMinusFourSpans)
{
    SitFileContents sit = wall();
    sit.dispLevel = 30.0;
    sit.dispSpan = 5.0; // 10 to 50 °C
    // Level 30 ± 4 × span 5 gives 10 to 50 °C: 50 at (0, 0) maps to 255, 10 at (10, 10) to 0, and
    // 400 clamps to 255.
    ASSERT_TRUE(converter.Load(write(sit), choices, bar, picture));
    EXPECT_EQ(picture.BitDepth(), 8);
    EXPECT_EQ(picture.ImageWidth(), 320);
    EXPECT_EQ(picture.ImageHeight(), 240);
    EXPECT_EQ(indexAt(0, 0), 255);
    EXPECT_EQ(indexAt(10, 10), 0);
    // The 400 °C pixel is still drawn, clamped to the top index, even though it does not count for
    // the extremes.
    EXPECT_EQ(indexAt(20, 20), 255);
    const ExportFacts &facts = converter.Facts();
    EXPECT_EQ(facts.minText, QStringLiteral("10.0 °C"));
    EXPECT_EQ(facts.maxText, QStringLiteral("50.0 °C"));
    // The found extremes stay 10 and 50 because the 400 °C pixel lies above the upper limit.
    EXPECT_NEAR(facts.foundMin, 10.0, 0.05);
    EXPECT_NEAR(facts.foundMax, 50.0, 0.05);
    EXPECT_EQ(facts.emisText, QStringLiteral("0.95"));
    // Time, date and emissivity come from the defaults of SitFileContents, formatted under the US
    // settings.
    EXPECT_EQ(facts.timeText, QStringLiteral("1:45:09 PM"));
    EXPECT_EQ(facts.dateText, QStringLiteral("03/05/2007"));
    EXPECT_EQ(facts.memo, QStringLiteral("north wall"));
}

TEST_F(SitExportPictureTest, ManualFahrenheitRangeIsTypedInFahrenheit)
{
    SitFileContents sit;
    sit.fill(0.0);
    sit.setTemperature(5, 5, 100.0);
    choices.scale = ExportChoices::ManualRange;
    choices.fahrenheit = true;
    // Typed 32 to 212 °F is 0 to 100 °C, so the 0 °C background maps to 0 and the 100 °C spot to
    // 255.
    choices.manualMinimum = QStringLiteral("32");
    choices.manualMaximum = QStringLiteral("212");
    ASSERT_TRUE(converter.Load(write(sit), choices, bar, picture));
    EXPECT_EQ(indexAt(0, 0), 0);
    EXPECT_EQ(indexAt(5, 5), 255);
    // The labels keep the typed unit and show one decimal.
    EXPECT_EQ(converter.Facts().minText, QStringLiteral("32.0 °F"));
    EXPECT_EQ(converter.Facts().maxText, QStringLiteral("212.0 °F"));
}

TEST_F(SitExportPictureTest, AutoRangeExtremesAreThoseOfTheFileBeingConverted)
{
    choices.scale = ExportChoices::AutoRange;
    ASSERT_TRUE(converter.Load(write(wall()), choices, bar, picture));
    // Auto range takes the extremes of this file alone; the second Load below must not carry over
    // the first file's 10 to 50.
    EXPECT_EQ(converter.Facts().maxText, QStringLiteral("50.0 °C"));
    SitFileContents tooCold;
    tooCold.fill(-30.0); // every pixel below the lower limit
    ASSERT_TRUE(converter.Load(write(tooCold, QStringLiteral("IMG0002.SIT")), choices, bar, picture));
    // With no pixel inside the limits, foundMin stays at 9999 while foundMax reports −30; the test
    // pins both values as they are.
    EXPECT_EQ(converter.Facts().foundMin, 9999.0f);
    EXPECT_NEAR(converter.Facts().foundMax, -30.0, 0.05);
    EXPECT_EQ(converter.Facts().minText, QStringLiteral("9999.0 °C"));
}

// A pixel exactly on a measuring limit counts for the extremes (lower <= T <= upper); one
// just beyond it does not.
TEST_F(SitExportPictureTest, PixelsExactlyOnAMeasuringLimitCount)
{
    SitFileContents sit;
    // A power-of-two step keeps the limits and one step beyond them exact, so the boundary
    // comparisons are not blurred by rounding.
    sit.sens = 1.0 / 16; // a step the header's fixed-point numbers hold exactly
    sit.fill(20.0);
    sit.setTemperature(1, 1, sit.upperLimit);
    sit.setTemperature(2, 2, sit.upperLimit + sit.sens);
    sit.setTemperature(3, 3, sit.lowerLimit);
    sit.setTemperature(4, 4, sit.lowerLimit - sit.sens);
    choices.scale = ExportChoices::AutoRange;
    ASSERT_TRUE(converter.Load(write(sit), choices, bar, picture));
    // The test's assertions put the upper limit at 250 and the lower at −20; the pixels one step
    // beyond them are excluded.
    EXPECT_EQ(converter.Facts().foundMax, 250.0f);
    EXPECT_EQ(converter.Facts().foundMin, -20.0f);
    EXPECT_EQ(converter.Facts().maxText, QStringLiteral("250.0 °C"));
    EXPECT_EQ(converter.Facts().minText, QStringLiteral("-20.0 °C"));
}

TEST_F(SitExportPictureTest, ShortMissingHugeOrNonRegularFileIsNotConverted)
{
    SitFileContents sit;
    // A stated length of 100000 gives a file too short to convert.
    sit.length = 100000;
    // A 2×2 picture made beforehand shows that failed loads leave the output untouched, as the
    // final width check confirms.
    picture.CreateImage(8, 2, 2, 7);
    EXPECT_FALSE(converter.Load(write(sit), choices, bar, picture));
    EXPECT_FALSE(converter.Load(dir.filePath(QStringLiteral("none.SIT")), choices, bar, picture));
    // Far longer than any camera image (holes, taking no disk): refused before it is read.
    const QString huge = write(SitFileContents(), QStringLiteral("IMG0003.SIT"));
    // QFile::resize extends the file with holes, so the test needs no real disk space for a file
    // one byte over the maximum.
    ASSERT_TRUE(QFile::resize(huge, ImageFileRewrite::MaximumLength + 1));
    EXPECT_FALSE(converter.Load(huge, choices, bar, picture));
    // A device or a pipe under an image's name is refused at once, never read without end.
    for (const HostileFiles::Kind kind : {HostileFiles::Kind::DeviceLink, HostileFiles::Kind::Fifo}) {
        // Adding the kind to 4 gives each hostile file its own name, clear of IMG0001 to IMG0003.
        const QString path = dir.filePath(QStringLiteral("IMG000%1.SIT").arg(4 + int(kind)));
        ASSERT_TRUE(HostileFiles::make(kind, path));
        // describe names the kind, so a failure tells which hostile file was read.
        EXPECT_FALSE(converter.Load(path, choices, bar, picture)) << HostileFiles::describe(kind);
    }
    EXPECT_EQ(picture.ImageWidth(), 2);
}

namespace {

// A picture's palette indices, row after row.
std::vector<int> pictureIndices(const PictureBuffer &picture)
{
    std::vector<int> indices;
    // One row buffer is reused; ReadRow fills it for each y.
    std::vector<qint32> row(std::size_t(picture.ImageWidth()));
    for (int y = 0; y < picture.ImageHeight(); ++y) {
        picture.ReadRow(y, row);
        indices.insert(indices.end(), row.begin(), row.end());
    }
    return indices;
}

// The indices the viewer shows for the image at path over lo … hi: the image as the viewer
// reads it, mapped as the viewer maps it.
std::vector<int> viewerIndices(const QString &path, float lo, float hi)
{
    // The viewer's own reader, not the converter, supplies the temperatures, so a difference in
    // reading shows up as a mismatch.
    const SitReadResult read = SitFileReader::readFile(path);
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    // The scale is built once from lo and hi and applied row by row, as the viewer does.
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(lo, hi);
    std::vector<int> indices, row;
    for (int y = 0; y < SitImageData::Height; ++y) {
        // The row starts at offset y in the temperature data and spans the full image width.
        DisplayMapping::MapRow(scale, read.image.temps, SitImageData::Width, y, SitImageData::Width, row);
        indices.insert(indices.end(), row.begin(), row.end());
    }
    return indices;
}


// The index single precision gives: k = 255 / (hi − lo) and o = −k × lo, k × t + o with each
// step rounded to single, halves to even. It takes other colours than the viewer's.
int singlePrecisionIndex(float t, float lo, float hi)
{
    // When hi equals lo, k is infinite and the function returns 0, matching the no-span cases of
    // the edge test.
    const float k = 255.0f / (hi - lo);
    const float o = -k * lo;
    // For lo 0, hi 100 and t 50, k = 2.55f, o = 0, and p rounds to 127.5 in single precision;
    // nearbyint takes the half to even, giving 128 where the viewer gives 127.
    const float p = k * t + o;
    // An inverted range leaves k finite but negative, and the clamp below still bounds p to 0 …
    // 255.
    if (!std::isfinite(k) || std::isnan(p))
        return 0;
    return int(std::nearbyint(std::clamp(p, 0.0f, 255.0f)));
}

} // namespace

// Ends that are equal, inverted or far apart, values beyond them and halves, in the range
// modes that give them, each to the index the viewer shows.
TEST_F(SitExportPictureTest, RangeEdgesTakeTheViewersIndices)
{
    // One file serves every case; only the choices change between loads.
    SitFileContents sit;
    sit.sens = 1.0 / 16; // temperatures the header's fixed-point numbers hold exactly
    sit.dispLevel = 60.0;
    // Level 60 ± 4 × 12.5 gives 10 to 110 °C, the camera range of the first two cases.
    sit.dispSpan = 12.5; // 10 to 110 °C
    // Pixel x in row 0 gets the x-th temperature, so each case picks its temperature through x.
    const double temperatures[] = {-100, 1000, 50, 60, 10, 20, 99};
    for (int x = 0; x < int(std::size(temperatures)); ++x)
        sit.setTemperature(x, 0, temperatures[x]);
    const QString path = write(sit);
    struct Case
    {
        // Each case names the range mode, the typed ends (empty when unused), the pixel's column,
        // and the index the viewer shows.
        const char *name;
        int scale;
        const char *minimum;
        const char *maximum;
        int x; // of the pixel
        int index;
    };
    const Case cases[] = {
        // k × T + o = 127.4999971 in double: 127, where single precision makes 127.5 and 128.
        {"a pixel of 60.0 over the camera's 10 to 110", ExportChoices::CameraRange, "", "", 3, 127},
        {"the camera range's lower end", ExportChoices::CameraRange, "", "", 4, 0},
        {"50 over 0 to 100: 127.4999976", ExportChoices::ManualRange, "0", "100", 2, 127},
        {"below the range", ExportChoices::ManualRange, "0", "100", 0, 0},
        {"above the range", ExportChoices::ManualRange, "0", "100", 1, 255},
        {"inverted range: its minimum at the top", ExportChoices::ManualRange, "30", "10", 4, 255},
        {"inverted range: beyond its maximum", ExportChoices::ManualRange, "30", "10", 2, 0},
        {"a range of no span: every index 0", ExportChoices::ManualRange, "20", "20", 5, 0},
        {"a range of no span, a pixel beside it", ExportChoices::ManualRange, "20", "20", 6, 0},
    };
    // The same file is reloaded for each case, so the choices alone decide the result.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choices.scale = c.scale;
        choices.manualMinimum = QString::fromLatin1(c.minimum);
        choices.manualMaximum = QString::fromLatin1(c.maximum);
        ASSERT_TRUE(converter.Load(path, choices, bar, picture));
        // Inverted 30 to 10: 10 °C (x 4) lies at the minimum and maps to 255, and 50 °C (x 2) lies
        // beyond the maximum and maps to 0.
        EXPECT_EQ(indexAt(c.x, 0), c.index);
    }
}

// Every count of a SIT image, under calibrations and ranges of the camera, of the image's
// own extremes and typed by the user, takes the index the viewer shows over the same range:
// against the viewer's reading and mapping, and against the arithmetic from the count.
TEST_F(SitExportPictureTest, EveryCountTakesTheViewersIndex)
{
    struct Calibration
    {
        // level and sens turn a raw count into a temperature as level + sens × count.
        const char *name;
        double level;
        double sens;
    };
    // The calibrations include negative levels and a negative sens, which reverses the order of
    // counts against temperatures.
    const Calibration calibrations[] = {
        {"a camera's usual calibration", 20.0, 0.01},
        {"half-degree steps", 0.0, 0.5},
        {"sixteenths of a degree", 0.0, 1.0 / 16},
        {"negative level, odd sens", -40.25, 0.0123},
        {"negative sens", 100.0, -1.25},
    };
    struct Range
    {
        const char *name;
        int scale;
        // The camera ends are dispLevel ± 4 × dispSpan; typed lo and hi are used only in manual
        // mode.
        double dispLevel, dispSpan; // the camera's
        float lo, hi; // typed
    };
    const Range ranges[] = {
        {"the camera's 10 to 50", ExportChoices::CameraRange, 30.0, 5.0, 0, 0},
        {"the camera's 10 to 110", ExportChoices::CameraRange, 60.0, 12.5, 0, 0},
        {"the camera's odd range", ExportChoices::CameraRange, 25.3, 1.7, 0, 0},
        {"the image's extremes", ExportChoices::AutoRange, 30.0, 5.0, 0, 0},
        {"typed 0 to 255", ExportChoices::ManualRange, 30.0, 5.0, 0, 255},
        {"typed 45 to -10.5, inverted", ExportChoices::ManualRange, 30.0, 5.0, 45, -10.5f},
    };
    SitFileContents sit;
    // Every 16-bit count once, neighbours apart, then more of them.
    for (std::size_t k = 0; k < sit.raw.size(); ++k)
        sit.raw[k] = std::int16_t(std::uint16_t((k * 40503u) & 0xFFFF));
    // Counts pixels where single-precision arithmetic would pick another index, to prove the cases
    // reach the values where precision matters.
    int otherInSingle = 0;
    for (const Calibration &calibration : calibrations) {
        for (const Range &range : ranges) {
            SCOPED_TRACE(testing::Message() << calibration.name << ", " << range.name);
            sit.level = calibration.level;
            sit.sens = calibration.sens;
            sit.dispLevel = range.dispLevel;
            sit.dispSpan = range.dispSpan;
            // Every combination overwrites the same file name, so each Load reads the file just
            // written.
            const QString path = write(sit);
            choices.scale = range.scale;
            // QString::number writes the typed ends as the user would enter them.
            choices.manualMinimum = QString::number(range.lo);
            choices.manualMaximum = QString::number(range.hi);
            ASSERT_TRUE(converter.Load(path, choices, bar, picture));
            const SitReadResult read = SitFileReader::readFile(path);
            ASSERT_TRUE(read.ok);
            const SitImageData &image = read.image;
            const ExportFacts &facts = converter.Facts();
            // The reference range follows the mode: the camera ends as the reader computes them,
            // the extremes the converter found, or the typed ends.
            const auto [lo, hi] = range.scale == ExportChoices::CameraRange ? std::pair(image.viewLow, image.viewHigh)
                                  : range.scale == ExportChoices::AutoRange ? std::pair(facts.foundMin, facts.foundMax)
                                                                            : std::pair(range.lo, range.hi);
            const std::vector<int> converted = pictureIndices(picture);
            const std::vector<int> viewer = viewerIndices(path, lo, hi);
            // Both index lists must cover every raw count, or the index-by-index comparison below
            // would misalign.
            ASSERT_EQ(converted.size(), sit.raw.size());
            ASSERT_EQ(viewer.size(), sit.raw.size());
            for (std::size_t k = 0; k < sit.raw.size(); ++k) {
                const int count = sit.raw[k];
                ASSERT_EQ(converted[k], viewer[k]) << "count " << count << " over " << lo << " … " << hi;
                // The reference temperature is computed in double from the header's level and
                // sens, then narrowed once to float before mapping.
                const float t = float(double(image.level) + double(image.sens) * double(count));
                ASSERT_EQ(converted[k], plainPaletteIndex(lo, hi, t)) << "count " << count;
                // The comparison uses the reader's single-precision temperatures, so a difference
                // counts only where single precision rounds to another index.
                otherInSingle += converted[k] != singlePrecisionIndex(image.temps[k], lo, hi);
            }
        }
    }
    // If no count differs, the cases would not tell double from single arithmetic and the test
    // would prove nothing about precision.
    EXPECT_GT(otherInSingle, 0) << "no count on which single precision takes another colour";
}

TEST_F(SitExportPictureTest, TimeDateAndVisiblePosition)
{
    // Stored times are six digits, hours, minutes and seconds; the shown text is 12-hour with AM
    // or PM, and midnight shows as 12 AM.
    const std::pair<const char *, const char *> times[] = {
        {"000000", "12:00:00 AM"}, {"120000", "12:00:00 PM"}, {"134509", "1:45:09 PM"},
        {"090500", "9:05:00 AM"},  {"235959", "11:59:59 PM"},
    };
    for (const auto &[stored, shown] : times)
        EXPECT_EQ(SitExportPicture::TimeText(QString::fromLatin1(stored)), QString::fromUtf8(shown)) << stored;
    // Two-digit years 79 and below fall in the 2000s and 80 and above in the 1900s, so 79 gives
    // 2079 and 80 gives 1980.
    EXPECT_EQ(SitExportPicture::DateText(QStringLiteral("790102")), QStringLiteral("01/02/2079"));
    EXPECT_EQ(SitExportPicture::DateText(QStringLiteral("800102")), QStringLiteral("01/02/1980"));

    // An all-zero file of 156200 bytes.
    QByteArray file(156200, '\0');
    // For code 2 the position is 156169 even though the file holds nothing there.
    EXPECT_EQ(SitExportPicture::VisiblePosition(2, file), 156169);
    file[156160 + 1] = 0x02;
    file[156160 + 2] = 0x62;
    file[156160 + 3] = 0x00; // 156160
    // With the three bytes after 156160 set, code 3 gives the same 156169.
    EXPECT_EQ(SitExportPicture::VisiblePosition(3, file), 156169);
    file[156160] = char(0x80);
    // Setting the byte at 156160 to 0x80 makes code 3 give 0, and code 1 gives 0 on the same file.
    EXPECT_EQ(SitExportPicture::VisiblePosition(3, file), 0);
    EXPECT_EQ(SitExportPicture::VisiblePosition(1, file), 0);
}

TEST_F(SitExportPictureTest, CompositeLayouts)
{
    SitAttachmentSpec fileLayout;
    fileLayout.image = wall();
    fileLayout.attachmentCode = 2;
    // A uniformly coloured JPEG, so any sampled pixel of the visible picture should show the same
    // colour.
    fileLayout.jpeg = SitAttachmentWriter::jpegPicture(640, 480, 0x3080C0);
    const QString path = dir.filePath(QStringLiteral("VIS.SIT"));
    ASSERT_TRUE(SitAttachmentWriter::writeFile(path, SitAttachmentWriter::buildFile(fileLayout)));

    // The label column is as wide as the wider of the two labels, "50.0 " and "10.0 ", each with
    // its trailing space.
    const int labelWidth = std::max(PictureTextMeasure::width(QStringLiteral("50.0 ")),
                                    PictureTextMeasure::width(QStringLiteral("10.0 ")));
    struct Case {
        bool paletteBar;
        bool visible;
        int width;
    };
    // Widths: the thermal picture is 320; the bar adds 25 plus the labels; the visible picture
    // adds a 5-column gap plus its 320, so picture plus visible gives 645.
    const Case cases[] = {
        {false, false, 320},
        {true, false, 320 + 25 + labelWidth},
        {false, true, 645},
        {true, true, 320 + 25 + labelWidth + 5 + 320},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        choices.paletteBar = c.paletteBar;
        choices.visibleLight = c.visible;
        // Each case rewrites the file with the 10 to 50 °C camera range, so the bar's labels read
        // 50.0 and 10.0.
        SitFileContents ranged = wall();
        ranged.dispLevel = 30;
        ranged.dispSpan = 5;
        fileLayout.image = ranged;
        ASSERT_TRUE(SitAttachmentWriter::writeFile(path, SitAttachmentWriter::buildFile(fileLayout)));
        ASSERT_TRUE(converter.Load(path, choices, bar, picture));
        EXPECT_EQ(picture.ImageWidth(), c.width);
        EXPECT_EQ(picture.ImageHeight(), 240);
        // Adding a bar or a visible picture makes the output 24-bit colour; the plain thermal
        // picture stays 8-bit indexed.
        EXPECT_EQ(picture.BitDepth(), (c.paletteBar || c.visible) ? 24 : 8);
        if (c.visible) {
            // The visible-light picture fills the last 320 columns, with 5 white columns
            // before it (below the labels, where the bar has them).
            const int visibleLeft = c.width - 320;
            for (const int x : {visibleLeft, visibleLeft + 160, c.width - 1}) {
                const quint32 colour = picture.PixelColour(x, 120).value_or(0);
                // Red is in the low byte and blue at bits 16–23, so 0x3080C0 shows red 0x30 and
                // blue 0xC0; the tolerance of 8 allows for JPEG loss.
                EXPECT_NEAR(int(colour & 0xFF), 0x30, 8) << x;          // red
                EXPECT_NEAR(int((colour >> 16) & 0xFF), 0xC0, 8) << x;  // blue
            }
            // With a bar, only the bottom row of the gap is checked, since the labels may reach
            // over the gap above it.
            const std::vector<int> rows = c.paletteBar ? std::vector<int>{239} : std::vector<int>{0, 120, 239};
            for (int x = visibleLeft - 5; x < visibleLeft; ++x) {
                for (const int y : rows)
                    EXPECT_EQ(picture.PixelColour(x, y).value_or(0), 0xFFFFFFu) << x << ", " << y;
            }
            if (!c.paletteBar) {
                // Without a bar the gap starts at column 320, so the last thermal column must not
                // be white.
                EXPECT_NE(picture.PixelColour(319, 120).value_or(0xFFFFFF), 0xFFFFFFu); // the thermal picture's edge
            }
        }
        if (c.paletteBar) {
            // The bar: grey from white at the top to black at the bottom.
            EXPECT_GT(picture.PixelColour(320 + 12, 20).value_or(0) & 0xFF, 200u);
            EXPECT_LT(picture.PixelColour(320 + 12, 200).value_or(0xFF) & 0xFF, 60u);
            // Column 324 is the bar's black frame and column 322 the white ground before it.
            EXPECT_EQ(picture.PixelColour(320 + 4, 100).value_or(1), 0u); // the bar's black frame
            EXPECT_EQ(picture.PixelColour(320 + 2, 100).value_or(0), 0xFFFFFFu); // white ground
        }
    }
    // CleanUp releases what the converter holds after its last Load.
    converter.CleanUp();
}

TEST(TextBandTest, BlocksForEachOptionSet)
{
    testApplication();
    // The left block takes the minimum, date, emissivity and memo lines, and the right block takes
    // the maximum and time lines, joined by CR LF.
    TextBandLines lines;
    lines.minimumLine = QStringLiteral("Min Temp : 10.0 °C");
    lines.maximumLine = QStringLiteral("Max Temp : 50.0 °C");
    lines.dateLine = QStringLiteral("Date : 3/05/2007");
    lines.timeLine = QStringLiteral("Time : 1:45:09 PM");
    lines.emissivityLine = QStringLiteral("Emissivity : 0.95");
    lines.memoLine = QStringLiteral("Memo : north wall");
    lines.memoEmpty = false;
    struct Case {
        bool date, time, emissivity, minMax, memo;
        const char *left;
        const char *right;
    };
    const Case cases[] = {
        {false, true, false, false, false, "Time : 1:45:09 PM", ""},
        {true, true, false, false, false, "Date : 3/05/2007", "Time : 1:45:09 PM"},
        {false, false, false, true, false, "Min Temp : 10.0 °C", "Max Temp : 50.0 °C"},
        {true, true, true, true, true,
         "Min Temp : 10.0 °C\r\nDate : 3/05/2007\r\nEmissivity : 0.95\r\nMemo : north wall",
         "Max Temp : 50.0 °C\r\nTime : 1:45:09 PM"},
        {false, false, true, false, true, "Emissivity : 0.95\r\nMemo : north wall", ""},
    };
    for (const Case &c : cases) {
        lines.date = c.date;
        lines.time = c.time;
        lines.emissivity = c.emissivity;
        lines.minMax = c.minMax;
        lines.memo = c.memo;
        EXPECT_EQ(LeftBlock(lines), QString::fromUtf8(c.left));
        EXPECT_EQ(RightBlock(lines), QString::fromUtf8(c.right));
    }
}

TEST(TextBandTest, BandHeightAndCanvas)
{
    testApplication();
    TextBandLines lines;
    lines.minMax = true;
    lines.emissivity = true;
    lines.memo = true;
    lines.memoEmpty = true;
    // Two left lines of 13 plus 2 give 28; with the memo shown, three lines give 3 × 13 + 2 = 41.
    EXPECT_EQ(BandHeight(lines, 3, 13), 28); // the empty memo gets no line
    lines.memoEmpty = false;
    EXPECT_EQ(BandHeight(lines, 3, 13), 41);

    PictureBuffer picture;
    picture.CreateImage(8, 375, 240, 3);
    lines.minimumLine = QStringLiteral("Min Temp : 10.0 °C");
    lines.maximumLine = QStringLiteral("Max Temp : 50.0 °C");
    // The band is added below the 240-row picture; the memo line is shown, since memoEmpty was
    // cleared above.
    AddTextBand(picture, lines, 3, 320);
    const int lineHeight = PictureTextMeasure::height(QStringLiteral("X"));
    EXPECT_EQ(picture.ImageWidth(), 375);
    // Three left-block lines plus a margin of 2, as in the height case above.
    EXPECT_EQ(picture.ImageHeight(), 240 + 3 * lineHeight + 2);
    EXPECT_EQ(picture.BitDepth(), 24);
    // Text at the left and at the right of the band, nothing right of the thermal picture.
    auto inkBetween = [&](int from, int to) {
        // Scanning starts below the thermal rows, so only the band's ink counts; white and absent
        // pixels count as no ink.
        for (int y = 241; y < picture.ImageHeight(); ++y)
            for (int x = from; x < to; ++x)
                if (picture.PixelColour(x, y).value_or(0xFFFFFF) != 0xFFFFFFu)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkBetween(0, 60));
    EXPECT_TRUE(inkBetween(260, 320));
    // Nothing is drawn right of the 320-column thermal width passed to AddTextBand, though the
    // picture is 375 wide.
    EXPECT_FALSE(inkBetween(321, 375));
}

// The exports lay out with widths measured as the font's metrics measure the text: labels
// placed from the glyph metrics and band lines measured from the shapes they are drawn with
// come to the same whole pixels.
TEST(TextBandTest, TextIsMeasuredAsTheFontMetricsMeasureIt)
{
    testApplication();
    const QFontMetricsF metrics(PictureBuffer::TextFont());
    TextShapes shapes(PictureBuffer::TextFont());
    // The texts include negative and long numbers, padded spaces, accented captions and
    // ligature-prone letters, where measured widths could differ.
    const QString texts[] = {
        QStringLiteral("50.0 "), QStringLiteral("-12.5 "), QStringLiteral("1111.1 "), QStringLiteral("-999999.9 "),
        QStringLiteral("0.0 "), QStringLiteral("°C"), QStringLiteral("°F"), QStringLiteral("  -5.0  "),
        QStringLiteral("Max Temp : 50.0 °C"), QStringLiteral("Time : 1:45:09 PM"), QStringLiteral("Time : 12:00:00 AM"),
        QStringLiteral("Máx. temp. : -40,5 °F"), QStringLiteral("Hora : 11:59:59 PM"), QStringLiteral("Memo : "),
        QStringLiteral("W"), QStringLiteral("fi ff ffi Wa Te 7.7"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Widths round up to whole pixels, so a fractional advance takes the next pixel.
        const int measured = int(std::ceil(metrics.horizontalAdvance(text)));
        EXPECT_EQ(PictureTextMeasure::width(text), measured);
        // The shaped line must round up to the same width as the metrics, so layout and drawing
        // agree.
        EXPECT_EQ(int(std::ceil(shapes.line(text).advance())), measured);
    }
}

TEST(TextBandTest, LinesInTheChosenUnitAndDateOrder)
{
    // US regional settings, so the found extremes format with a decimal point.
    ScopedRegionalSettings english{QStringLiteral("en_US.UTF-8")};
    ExportFacts facts;
    facts.date = QDate(2005, 7, 4);
    facts.foundMin = 0;
    facts.foundMax = 100;
    facts.timeText = QStringLiteral("9:05:00 AM");
    facts.emisText = QStringLiteral("0.95");
    const BandCaptions captions{QStringLiteral("Min Temp"), QStringLiteral("Max Temp"), QStringLiteral("Date"),
                                QStringLiteral("Time"), QStringLiteral("Emissivity"), QStringLiteral("Memo")};
    // With Fahrenheit chosen, 0 and 100 °C become 32.0 and 212.0 °F; the format d/mm/yyyy puts the
    // day first, without a leading zero, and the month with one.
    TextBandLines dayFirst = MakeBandLines(facts, captions, true, QStringLiteral("d/mm/yyyy"));
    EXPECT_EQ(dayFirst.dateLine, QStringLiteral("Date : 4/07/2005"));
    EXPECT_EQ(dayFirst.minimumLine, QStringLiteral("Min Temp : 32.0 °F"));
    EXPECT_EQ(dayFirst.maximumLine, QStringLiteral("Max Temp : 212.0 °F"));
    // facts.memo is never set here, so the memo counts as empty.
    EXPECT_TRUE(dayFirst.memoEmpty);
    TextBandLines monthFirst = MakeBandLines(facts, captions, false, QStringLiteral("m/dd/yyyy"));
    EXPECT_EQ(monthFirst.dateLine, QStringLiteral("Date : 7/04/2005"));
    // Without Fahrenheit the extremes stay in Celsius, and m/dd/yyyy puts the month first.
    EXPECT_EQ(monthFirst.minimumLine, QStringLiteral("Min Temp : 0.0 °C"));
}
