/*
 * Tests Tmp2617FileReader on byte images that Tmp2617Writer builds from a Tmp2617FileSpec. With
 * the defaults, level 25.0 and span code ;, an untouched pixel reads as the level itself. The
 * reader maps each pixel byte to a temperature around the level, and takes the view range,
 * extremes, emissivity, texts and date from the file. The cases cover the span code table, a fully
 * worked pixel example, the unused last column, locale-independent numbers, NUL characters in
 * texts, and a date that is no real date.
 */
#include "imaging/imagefiles/Tmp2617FileReader.h"

#include "tools/imagewriters/Tmp2617Writer.h"

#include "platform/testing/ScopedRegionalSettings.h"

#include <gtest/gtest.h>

namespace {

// Temperatures are stored row by row, with width values in each row.
float at(const TmpImageData &image, int x, int y)
{
    return image.temps[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
}

TmpReadResult read(const Tmp2617FileSpec &layout)
{
    // Every case goes through the bytes the writer builds, read under the file name small.tmp.
    return Tmp2617FileReader::readBytes(Tmp2617Writer::buildFile(layout), QStringLiteral("small.tmp"));
}

TEST(Tmp2617FileReader, SpanTable)
{
    // Codes 1 to A map to the spans listed. Any other character, including NUL, 0 and lower case,
    // falls back to 1.0.
    const std::vector<std::pair<char, float>> cases = {
        {'1', 0.1f}, {'2', 0.2f}, {'3', 0.3f}, {'4', 0.5f},  {'5', 0.7f},   {'6', 1.0f},
        {'7', 2.0f}, {'8', 3.0f}, {'9', 5.0f}, {':', 7.0f},  {';', 10.0f},  {'<', 20.0f},
        {'=', 30.0f}, {'>', 50.0f}, {'?', 70.0f}, {'@', 100.0f}, {'A', 200.0f},
        {'\0', 1.0f}, {'0', 1.0f}, {'B', 1.0f}, {'a', 1.0f}, {' ', 1.0f},
    };
    for (const auto &[code, span] : cases)
        EXPECT_EQ(Tmp2617FileReader::spanForCode(code), span) << "code " << int(code);
}

TEST(Tmp2617FileReader, WorkedExample)
{
    Tmp2617FileSpec layout; // level 25.0, span code ";" (10)
    // With span 10, each pixel step away from 128 is 10 / 8 = 1.25 degrees. So 136 gives 25 + 8 ×
    // 1.25 = 35, 0 gives 25 − 160 = −135, and 255 gives 25 + 158.75 = 183.75.
    layout.pixelAt(0, 0) = 136;
    layout.pixelAt(1, 0) = 0;
    layout.pixelAt(2, 0) = 255;
    layout.pixelAt(255, 5) = 255; // the unused column
    // The stored yymmddhhmmss value 040305134509 becomes the month/day/year 3/05/2004 and the
    // 12-hour time 1:45:09 PM.
    layout.dateTime = "040305134509";
    const TmpReadResult result = read(layout);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const TmpImageData &image = result.image;
    EXPECT_TRUE(image.isSmallKind);
    // The spec's column at index 255 is not part of the image, so the width is 255.
    EXPECT_EQ(image.width, 255);
    EXPECT_EQ(image.height, 207);
    EXPECT_FLOAT_EQ(at(image, 10, 10), 25.0f);
    EXPECT_FLOAT_EQ(at(image, 0, 0), 35.0f);
    EXPECT_FLOAT_EQ(at(image, 1, 0), -135.0f);
    EXPECT_FLOAT_EQ(at(image, 2, 0), 183.75f);
    EXPECT_FLOAT_EQ(image.dataMin, -135.0f);
    EXPECT_FLOAT_EQ(image.dataMax, 183.75f);
    // The view runs four spans either side of the level, so 25 ± 40 gives −15 to 65.
    EXPECT_FLOAT_EQ(image.viewLow, -15.0f);
    EXPECT_FLOAT_EQ(image.viewHigh, 65.0f);
    EXPECT_FLOAT_EQ(image.level, 25.0f);
    EXPECT_FLOAT_EQ(image.sens, 10.0f);
    EXPECT_FLOAT_EQ(image.camRangeLow, -40.0f);
    EXPECT_FLOAT_EQ(image.camRangeHigh, 120.0f);
    EXPECT_FLOAT_EQ(image.emissivity, 0.95f);
    EXPECT_EQ(image.date, QStringLiteral("3/05/2004"));
    EXPECT_EQ(image.time, QStringLiteral("1:45:09 PM"));
}

TEST(Tmp2617FileReader, UnusedColumnNeverChangesTheExtremes)
{
    Tmp2617FileSpec layout;
    for (int y = 0; y < Tmp2617FileSpec::Height; ++y)
        layout.pixelAt(255, y) = y % 2 ? 255 : 0;
    const TmpReadResult result = read(layout);
    ASSERT_TRUE(result.ok);
    EXPECT_FLOAT_EQ(result.image.dataMin, 25.0f);
    EXPECT_FLOAT_EQ(result.image.dataMax, 25.0f);
}

TEST(Tmp2617FileReader, StoredNumbersUseThePointWhateverTheRegion)
{
    const ScopedRegionalSettings german(QStringLiteral("de_DE"));
    Tmp2617FileSpec layout;
    layout.levelText = "22.5";
    layout.emissivityText = "0.98";
    layout.spanCode = '6';
    const TmpReadResult result = read(layout);
    ASSERT_TRUE(result.ok);
    EXPECT_FLOAT_EQ(result.image.level, 22.5f);
    EXPECT_FLOAT_EQ(result.image.emissivity, 0.98f);
    // With span code 6 (1.0), the view starts at 22.5 − 4 = 18.5.
    EXPECT_FLOAT_EQ(result.image.viewLow, 18.5f);
}

TEST(Tmp2617FileReader, TextsDropTheirNulCharacters)
{
    Tmp2617FileSpec layout;
    layout.comment = QStringLiteral("Pump") + QChar(0) + QStringLiteral(" house");
    layout.memo = QStringLiteral("M1");
    layout.levelText = "";
    const TmpReadResult result = read(layout);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.image.comment, QStringLiteral("Pump house"));
    EXPECT_EQ(result.image.memo, QStringLiteral("M1"));
    EXPECT_FLOAT_EQ(result.image.level, 0.0f); // an empty level reads as 0
}

TEST(Tmp2617FileReader, DateTimeThatIsNoDateStaysAsBuilt)
{
    Tmp2617FileSpec layout;
    // Month 13, hour 25 and minute 61 make no valid date. The fields keep their raw order,
    // month/day/yy and hh:mm:ss, as stored.
    layout.dateTime = "041305256109";
    const TmpReadResult result = read(layout);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.image.date, QStringLiteral("13/05/04"));
    EXPECT_EQ(result.image.time, QStringLiteral("25:61:09"));
}

} // namespace
